/*
 * Asks the host for the mailbox at each activation and writes the answer, sent back as the
 * setEmail message, into the label.
 */
#include "game/publisher/EmailManager.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/host_widget.h"

namespace game {

void EmailManager::describe(vx::type_builder<EmailManager>& t) {
  t.field<&EmailManager::EmailNum>("EmailNum")
      .field<&EmailManager::TestValue>("TestValue")
      .field<&EmailManager::mail_domain>("mail_domain")
      .message<&EmailManager::setEmail>(msg::setEmail.str());
}

void EmailManager::on_enable() {
  ask_host_about(*this, host_methods::SetEmail, msg::setEmail, TestValue);
  // A button component is optional here; when present it is switched off so the line does not
  // react to clicks.
  if (auto* button = object().get_component<vx::ui_button>()) button->set_enabled(false);
}

void EmailManager::setEmail(const std::string& value) {
  if (hide_when_refused(*this, value)) return;
  if (EmailNum) EmailNum->text = "客服邮箱：" + value + mail_domain;
}

VX_REGISTER_COMPONENT(EmailManager)

}  // namespace game
