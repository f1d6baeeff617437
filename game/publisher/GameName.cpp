/*
 * Asks the host for the name once and shows the answer, which arrives through the setEmail
 * message, unaltered in the label.
 */
#include "game/publisher/GameName.h"

#include "engine/ui/ui_text.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/host_widget.h"

namespace game {

void GameName::describe(vx::type_builder<GameName>& t) {
  t.field<&GameName::EmailNum>("EmailNum")
      .field<&GameName::isSetting>("isSetting")
      .field<&GameName::TestValue>("TestValue")
      .message<&GameName::setEmail>(msg::setEmail.str());
}

void GameName::on_enable() {
  if (isSetting) return;
  // Set before asking, so an activation during the request cannot ask again.
  isSetting = true;
  ask_host_about(*this, host_methods::SetGameName, msg::setEmail, TestValue);
}

void GameName::setEmail(const std::string& value) {
  if (hide_when_refused(*this, value)) return;
  if (EmailNum) EmailNum->text = value;
}

VX_REGISTER_COMPONENT(GameName)

}  // namespace game
