// Pointer events and the interfaces a component implements to receive them from the event_system:
//   class drag_panel : public vx::behaviour, public vx::pointer_down_handler, public vx::drag_handler { ... };
#pragma once
#include "engine/math/vec.h"

namespace vx {

/// One press, drag step or release of a finger (the mouse is finger 0). Positions are screen pixels,
/// origin at the bottom left.
struct pointer_event {
  int finger_id = 0;
  vec2 position;
  /// Movement since the previous frame; zero for presses.
  vec2 delta;
  /// Where the finger went down.
  vec2 press_position;
  /// The touch's tap count at the press.
  int tap_count = 1;
};

/// Receives the press of a finger that went down on its element (or on a child without a handler).
class pointer_down_handler {
 public:
  virtual ~pointer_down_handler() = default;
  virtual void on_pointer_down(const pointer_event& e) = 0;
};

/// Receives the release of a finger that was pressed on its element, wherever the release happens.
class pointer_up_handler {
 public:
  virtual ~pointer_up_handler() = default;
  virtual void on_pointer_up(const pointer_event& e) = 0;
};

/// Receives every move of a finger that was pressed on its element, wherever the finger goes.
class drag_handler {
 public:
  virtual ~drag_handler() = default;
  virtual void on_drag(const pointer_event& e) = 0;
};

/// Receives a release over the same element the finger was pressed on.
class pointer_click_handler {
 public:
  virtual ~pointer_click_handler() = default;
  virtual void on_pointer_click(const pointer_event& e) = 0;
};

}  // namespace vx
