/*
 * Each activation asks the host whether the button may stay, and a click calls the host's Policy
 * method directly.
 */
#include "game/publisher/PolicyManager.h"

#include "engine/platform/host_bridge.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/host_widget.h"

namespace game {

void PolicyManager::describe(vx::type_builder<PolicyManager>& t) {
  t.field<&PolicyManager::TestValue>("TestValue")
      .field<&PolicyManager::FirstEnable>("FirstEnable")
      .message<&PolicyManager::setPolicy>(msg::setPolicy.str());
}

void PolicyManager::on_enable() {
  ask_host_about(*this, host_methods::SetPolicy, msg::setPolicy, TestValue);
  // Placed after the question so that repeated activations still ask, but do not wire the click
  // again.
  if (FirstEnable) return;
  FirstEnable = true;
  on_widget_click(*this, [] { vx::host_activity::current().call(host_methods::Policy); });
}

void PolicyManager::setPolicy(const std::string& value) { hide_when_refused(*this, value); }

VX_REGISTER_COMPONENT(PolicyManager)

}  // namespace game
