/*
 * Forwards each query to the input_system of whichever runtime is current, looked up again on
 * every call.
 */
#include "engine/input/input.h"

namespace vx::input {

input_system& system() { return runtime::current().service<input_system>(); }

int touch_count() { return system().touch_count(); }
// The reference points into the service's touch list, which frame_begin clears and refills, so
// copy the touch to keep it past this frame.
const touch& get_touch(int index) { return system().get_touch(index); }
const std::vector<touch>& touches() { return system().touches(); }
bool get_key(key k) { return system().get_key(k); }
bool get_key_down(key k) { return system().get_key_down(k); }
bool get_key_up(key k) { return system().get_key_up(k); }
vec2 mouse_position() { return system().mouse_position(); }
bool get_mouse_button(mouse_button b) { return system().get_mouse_button(b); }
bool get_mouse_button_down(mouse_button b) { return system().get_mouse_button_down(b); }
bool get_mouse_button_up(mouse_button b) { return system().get_mouse_button_up(b); }
vec2 mouse_scroll() { return system().mouse_scroll(); }

}  // namespace vx::input
