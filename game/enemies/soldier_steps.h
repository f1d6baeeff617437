// Small steps the soldier components share: turning to face a point on the level, walking straight at a
// point, and the every-5th-frame counter their arrival checks use.
#pragma once
#include "engine/math/vec.h"

namespace vx {
class transform;
}

namespace game {

/// Turns `self` about the vertical axis to face `at`; nothing when `at` is straight above or below.
void face_level(vx::transform& self, vx::vec3 at);

/// Moves `self` by up to `step` units straight toward `at`, facing it.
void walk_straight(vx::transform& self, vx::vec3 at, float step);

/// Raises `counter`; true (and the counter reset) on every 5th frame.
bool fifth_frame(int& counter);

}  // namespace game
