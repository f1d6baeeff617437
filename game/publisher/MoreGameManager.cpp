/*
 * Each activation asks the host whether the button may stay; a click calls the host's MoreGame
 * directly, without the ADSS bridge.
 */
#include "game/publisher/MoreGameManager.h"

#include "engine/platform/host_bridge.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/host_widget.h"

namespace game {

void MoreGameManager::describe(vx::type_builder<MoreGameManager>& t) {
  t.field<&MoreGameManager::TestValue>("TestValue")
      .field<&MoreGameManager::FirstEnable>("FirstEnable")
      .message<&MoreGameManager::setMoreGame>(msg::setMoreGame.str());
}

void MoreGameManager::on_enable() {
  ask_host_about(*this, host_methods::SetMoreGame, msg::setMoreGame, TestValue);
  // The question above goes out every time, while this guard keeps later activations from wiring
  // the click again.
  if (FirstEnable) return;
  FirstEnable = true;
  on_widget_click(*this, [] { vx::host_activity::current().call(host_methods::MoreGame); });
}

void MoreGameManager::setMoreGame(const std::string& value) { hide_when_refused(*this, value); }

VX_REGISTER_COMPONENT(MoreGameManager)

}  // namespace game
