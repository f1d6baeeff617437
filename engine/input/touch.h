// One finger on the screen as the game sees it during a frame.
#pragma once
#include "engine/math/vec.h"

namespace vx {

/// Where a finger is in its life, as of the current frame.
enum class touch_phase { began, moved, stationary, ended, canceled };

/// Readable name of a phase, for logs and scripts.
const char* touch_phase_name(touch_phase phase);

/// A finger's state in the current frame. Positions are in pixels with the origin at the bottom left.
struct touch {
  /// Stays the same from the finger's press to its release.
  int finger_id = 0;
  vec2 position;
  /// Movement since the previous frame.
  vec2 delta_position;
  touch_phase phase = touch_phase::began;
  /// 1 for a single tap, 2 when the press quickly follows another one close by, and so on.
  int tap_count = 1;
};

/// The mouse buttons, numbered like the desktop player's button indices.
enum class mouse_button { left = 0, right = 1, middle = 2 };

}  // namespace vx
