// A destructible that only needs a health figure: it disappears when the damage it took reaches its health.
#pragma once
#include "engine/core/reflect.h"

namespace game {

class enemy_damage_manager : public vx::behaviour {
  VX_COMPONENT(enemy_damage_manager)

 public:
  float total_health = 100;

  void damage_is(float amount);
};

}  // namespace game
