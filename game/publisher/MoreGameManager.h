// The more-games button: the host shows its more-games screen, and may take the button away.
#pragma once
#include <string>

#include "engine/core/reflect.h"

namespace game {

class MoreGameManager : public vx::behaviour {
  VX_COMPONENT(MoreGameManager)

 public:
  /// The value the host's stand-in answers with; a real host answers its own.
  std::string TestValue = "-1";
  /// Set at the first activation, when the click is wired.
  bool FirstEnable = false;

  /// Asks the host on every activation whether to stay; wires the click once.
  void on_enable() override;
  /// The host's answer: "-1" hides the widget, anything else leaves it.
  void setMoreGame(const std::string& value);
};

}  // namespace game
