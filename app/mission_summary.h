// What a headless mission run reports: the mission's counters and state after the last frame.
#pragma once
#include <nlohmann/json.hpp>

namespace vx {
class runtime;
}

namespace app {

/// The mission state of `world` as one JSON object (empty when no mission is running).
nlohmann::json mission_summary(vx::runtime& world);

}  // namespace app
