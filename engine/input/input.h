// Game-side shortcuts that read the current runtime's input_system, so behaviours can write
// `input::get_key_down(key::g)` or loop over `input::touches()`.
#pragma once
#include <vector>

#include "engine/input/input_system.h"

namespace vx::input {

/// The current runtime's input service (made on first use).
input_system& system();

// Each reads the same-named query of input_system; see there.
/// Fingers down this frame.
int touch_count();
/// Throws std::out_of_range for an index outside 0 .. touch_count() - 1.
const touch& get_touch(int index);
/// This frame's touches.
const std::vector<touch>& touches();
/// Key held, went down, went up this frame.
bool get_key(key k);
bool get_key_down(key k);
bool get_key_up(key k);
/// Pixels from the bottom left.
vec2 mouse_position();
/// Button held, went down, went up this frame.
bool get_mouse_button(mouse_button b);
bool get_mouse_button_down(mouse_button b);
bool get_mouse_button_up(mouse_button b);
/// Wheel movement of this frame.
vec2 mouse_scroll();

}  // namespace vx::input
