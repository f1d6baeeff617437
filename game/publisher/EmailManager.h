// The customer-service mailbox line: the host names the mailbox, or takes the line away.
#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace vx {
class ui_text;
}

namespace game {

class EmailManager : public vx::behaviour {
  VX_COMPONENT(EmailManager)

 public:
  /// The label the mailbox is written into.
  vx::ref<vx::ui_text> EmailNum;
  std::string TestValue = "-1";
  /// The customer-service mail domain appended to the mailbox name ("@maker.example"); a setting.
  std::string mail_domain;

  /// Asks the host for the mailbox; the line is text, not a button.
  void on_enable() override;
  /// "-1" hides the line; another value is the mailbox name.
  void setEmail(const std::string& value);
};

}  // namespace game
