/*
 * One lookup by tag at start-up does all the work, so a helicopter that appears later is not
 * joined.
 */
#include "game/enemies/go_into_heli.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/profile/vocabulary.h"

namespace game {

void go_into_heli::describe(vx::type_builder<go_into_heli>&) {}

void go_into_heli::start() {
  if (vx::game_object* heli = world().find_with_tag(tags::player_heli)) transform().set_parent(&heli->transform(), true);
}

VX_REGISTER_COMPONENT(go_into_heli)

}  // namespace game
