/*
 * Turns a plain button click into a message that carries the clicked object, so one receiver can
 * serve many buttons; without a target or message text the click does nothing.
 */
#include "game/frontend/send_self.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/profile/vocabulary.h"

namespace game {

void send_self::describe(vx::type_builder<send_self>& t) {
  t.field<&send_self::target>("target").field<&send_self::message>("message").message<&send_self::send>(
      msg::send_self.str());
}

void send_self::send() {
  if (target && !message.empty()) world().send_message(*target, vx::name(message), object().self());
}

VX_REGISTER_COMPONENT(send_self)

}  // namespace game
