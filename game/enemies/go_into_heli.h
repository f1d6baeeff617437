// Rides along in the player's helicopter: at start-up the object moves under it, keeping its place in the
// world, so it follows the helicopter from then on.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// On anything that rides in the helicopter tagged "player_heli"; without that helicopter it stays put.
class go_into_heli : public vx::behaviour {
  VX_COMPONENT(go_into_heli)

 public:
  void start() override;
};

}  // namespace game
