// Turns touches (and so the mouse, which drives finger 0) into pointer events for UI elements.
//
// When a finger goes down, the topmost element under it that takes pointer input is found: canvases are
// tried from the highest sort order down, and inside a canvas elements drawn later first. An element takes
// pointer input when it has an enabled ui_image with raycast_target, or an enabled component implementing
// one of the handler interfaces of pointer_event.h. From that element each event bubbles up to the nearest
// object (itself or an ancestor) with an enabled handler for it: on_pointer_down at once, then on_drag for
// each move and on_pointer_up at the release to the objects chosen at the press, and on_pointer_click when
// the release is over the same click handler. Events are delivered when the frame begins, right after the
// input system has applied this frame's events, so updates of that frame already see their effects.
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/input/touch.h"

namespace vx {

class canvas;
class input_system;

class event_system final : public runtime_system {
 public:
  /// Made by `world.service<event_system>()` (canvases ask for it when enabled).
  explicit event_system(runtime& world);

  /// Whether the finger is down (or lifted this frame) at a point over an element that takes pointer input.
  bool is_pointer_over_ui(int finger_id) const;
  /// Whether the finger's press began over such an element; look controls ignore those fingers.
  bool is_pointer_pressed_on_ui(int finger_id) const;
  /// The element the finger's press landed on, or null.
  game_object* pressed_object(int finger_id) const;
  /// The topmost element under a screen point (pixels) that takes pointer input, or null.
  game_object* raycast(vec2 screen_point) const;

  /// Enabled root canvases on active objects, in drawing order (lowest sort order first; equal orders
  /// in the order they were enabled).
  std::vector<canvas*> canvases_back_to_front() const;
  /// Canvases call these from on_enable and on_disable.
  void add_canvas(canvas& c);
  void remove_canvas(canvas& c);

  /// Delivers the pointer events of this frame's touches.
  void frame_begin() override;

 private:
  /// A finger between its press and its release, and who receives its events.
  struct pointer_state {
    int finger_id;
    vec2 press_position;
    int tap_count;
    ref<game_object> hit, down, up, drag, click;
  };

  void press(const touch& t);
  void drag(const touch& t);
  void release(const touch& t);
  const pointer_state* find(int finger_id) const;

  input_system& input_;
  std::vector<ref<canvas>> canvases_;
  std::vector<pointer_state> pointers_;
};

}  // namespace vx
