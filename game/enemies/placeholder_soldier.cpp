#include "game/enemies/placeholder_soldier.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/mission/GameManager.h"
#include "game/profile/vocabulary.h"

namespace game {

void placeholder_soldier::describe(vx::type_builder<placeholder_soldier>& t) {
  t.field<&placeholder_soldier::health>("health")
      .field<&placeholder_soldier::remove_after>("remove_after")
      .message<&placeholder_soldier::my_spawn_id>(msg::my_spawn_id.str())
      .message<&placeholder_soldier::start_shooting>(msg::start_shooting.str())
      .message<&placeholder_soldier::damage_is>(msg::damage_is.str());
}

// Dies the way soldiers do, so the win test and the counters see a real kill.
void placeholder_soldier::damage_is(float amount) {
  if (dead_) return;
  health -= amount;
  if (health > 0) return;
  dead_ = true;
  vx::game_object& root = transform().root().object();
  root.set_tag(tags::dead_soldier);
  ++GameManager::soldier_killed;
  world().destroy(root, remove_after);
}

VX_REGISTER_COMPONENT(placeholder_soldier)

}  // namespace game
