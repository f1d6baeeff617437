// Names of UI objects and components for error lines.
#pragma once
#include <string>

namespace vx {
class component;
class game_object;
}  // namespace vx

namespace vx::ui_detail {

/// The slash-joined names from the object's root down to it, e.g. "hud/pause_panel/resume".
std::string object_path(const game_object& o);
/// "<type> on \"<object path>\"".
std::string describe(const component& c);

}  // namespace vx::ui_detail
