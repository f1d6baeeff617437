// The autoplay bot: plays a loaded mission as a person would, with injected touches on the screen and
// its controls only, and reports how the mission went.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/options.h"

namespace vx {
class runtime;
}

namespace app {

/// Frames the bot plays when the command line names no limit: five minutes at 60 frames a second.
inline constexpr int autoplay_default_frames = 60 * 300;

/// How a bot's mission went.
struct autoplay_outcome {
  int level = 0;
  /// "won", "lost" or "unfinished" (the frame limit passed first).
  std::string result = "unfinished";
  int kills = 0;
  int head_shots = 0;
  int shots_fired = 0;
  uint64_t frames = 0;
  float game_seconds = 0;
};

/// Runs after every frame the bot steps; returning false stops the game there (the player closed the window).
using frame_hook = std::function<bool(vx::runtime&)>;

/// Plays the mission scene loaded in `world` until the HUD hears its end or `frame_limit` frames pass,
/// calling `after_frame` (when set) after each step.
autoplay_outcome play_mission(vx::runtime& world, int frame_limit, const frame_hook& after_frame = {});

/// Frames the bot plays for these options: `--frames` when given, else `autoplay_default_frames`.
int autoplay_frame_limit(const options& opts);

/// The outcome as the one JSON object the command line prints.
nlohmann::json to_json(const autoplay_outcome& outcome);

/// `vantorix --headless --level N --autoplay`: loads the level, plays it and prints the outcome line.
int run_autoplay(const options& opts);

}  // namespace app
