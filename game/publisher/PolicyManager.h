// The privacy-policy button: the host shows its policy screen, and may take the button away.
#pragma once
#include <string>

#include "engine/core/reflect.h"

namespace game {

class PolicyManager : public vx::behaviour {
  VX_COMPONENT(PolicyManager)

 public:
  /// The value the host's stand-in answers with; a real host answers its own.
  std::string TestValue = "-1";
  /// Set at the first activation, when the click is wired.
  bool FirstEnable = false;

  /// Asks the host on every activation whether to stay; wires the click once.
  void on_enable() override;
  /// The host's answer: "-1" hides the widget, anything else leaves it.
  void setPolicy(const std::string& value);
};

}  // namespace game
