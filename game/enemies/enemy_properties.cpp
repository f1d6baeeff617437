/*
 * Exposes the id to template data and routes the spawn-id message into it, replacing the initial
 * -1.
 */
#include "game/enemies/enemy_properties.h"

#include "game/profile/vocabulary.h"

namespace game {

void enemy_properties::describe(vx::type_builder<enemy_properties>& t) {
  t.field<&enemy_properties::my_id>("my_id").message<&enemy_properties::my_spawn_id>(msg::my_spawn_id.str());
}

VX_REGISTER_COMPONENT(enemy_properties)

}  // namespace game
