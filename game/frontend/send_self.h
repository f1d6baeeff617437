// A button that names itself: its click sends one message with its own object to a target, for the
// operations that take the pressed button as their argument (the store's packs).
#pragma once
#include <string>

#include "engine/core/reflect.h"

namespace game {

/// Next to a `ui_button`, which binds `send_self`.
class send_self : public vx::behaviour {
  VX_COMPONENT(send_self)

 public:
  vx::ref<vx::game_object> target;
  /// The operation on `target` that takes the button.
  std::string message;

  /// Sends `message` with this object to `target`.
  void send();
};

}  // namespace game
