/*
 * Subtracts damage sent as a message from a float health total and destroys the owning object.
 */
#include "game/enemies/enemy_damage_manager.h"

#include "engine/core/runtime.h"
#include "game/profile/vocabulary.h"

namespace game {

void enemy_damage_manager::describe(vx::type_builder<enemy_damage_manager>& t) {
  t.field<&enemy_damage_manager::total_health>("total_health")
      .message<&enemy_damage_manager::damage_is>(msg::damage_is.str());
}

void enemy_damage_manager::damage_is(float amount) {
  total_health -= amount;
  // Zero counts as spent: from 100, hits of 60 and 40 destroy it.
  if (total_health <= 0) world().destroy(object());
}

VX_REGISTER_COMPONENT(enemy_damage_manager)

}  // namespace game
