// The account-cancellation button: the host wipes the player's data, and may take the button away.
#pragma once
#include <string>

#include "engine/core/reflect.h"

namespace game {

class HWZhuXiao : public vx::behaviour {
  VX_COMPONENT(HWZhuXiao)

 public:
  /// The value the host's stand-in answers with; a real host answers its own.
  std::string TestValue = "-1";
  /// Set at the first activation, when the click is wired.
  bool FirstEnable = false;

  /// Asks the host on every activation whether to stay; wires the click once.
  void on_enable() override;
  /// The host's answer: "-1" hides the widget, anything else leaves it.
  void setZhuXiao(const std::string& value);
};

}  // namespace game
