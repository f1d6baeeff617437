// Where things landed on a screenshot: the soldiers the main camera sees and the buttons on show, as
// rectangles in the PNG's pixels, so a check of the picture knows where to look.
#pragma once
#include <nlohmann/json.hpp>

namespace vx {
class runtime;
}

namespace app {

/// {"soldiers": [{"rect": [left, top, right, bottom]}...], "buttons": [{"name", "rect", "color", "sprite"}...]}
/// with rectangles in pixels of an image `height` rows tall, origin at its top left. A soldier counts when
/// it is alive, in front of the main camera, on screen and the first thing a ray from the camera to its head
/// meets; a button when it is active. `color` is the button image's colour as "#rrggbbaa".
nlohmann::json screen_report(vx::runtime& world, int width, int height);

}  // namespace app
