// The game's name as the publisher registered it: asked of the host once, or the label is taken away.
#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace vx {
class ui_text;
}

namespace game {

class GameName : public vx::behaviour {
  VX_COMPONENT(GameName)

 public:
  vx::ref<vx::ui_text> EmailNum;
  /// Set once the host has been asked.
  bool isSetting = false;
  std::string TestValue = "-1";

  /// Asks the host for the name at the first activation only.
  void on_enable() override;
  /// "-1" hides the label; another value is the name.
  void setEmail(const std::string& value);
};

}  // namespace game
