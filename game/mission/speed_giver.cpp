/*
 * Exposes a waypoint's speed and two flags to content; it holds data and runs no logic.
 */
#include "game/mission/speed_giver.h"

namespace game {

void speed_giver::describe(vx::type_builder<speed_giver>& t) {
  t.field<&speed_giver::can_alert>("can_alert")
      .field<&speed_giver::can_fail_level>("can_fail_level")
      .field<&speed_giver::speed>("speed");
}

VX_REGISTER_COMPONENT(speed_giver)

}  // namespace game
