// What a waypoint tells the chaser flying to it: how fast to go, and whether reaching it alerts the
// soldiers or loses the mission.
#pragma once
#include "engine/core/reflect.h"

namespace game {

class speed_giver : public vx::behaviour {
  VX_COMPONENT(speed_giver)

 public:
  bool can_alert = false;
  bool can_fail_level = false;
  float speed = 10;
};

}  // namespace game
