#include "game/mission/hint_mover.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/profile/vocabulary.h"

namespace game {

void hint_mover::describe(vx::type_builder<hint_mover>& t) {
  t.field<&hint_mover::enemy_player>("enemy_player")
      .field<&hint_mover::speed>("speed")
      .message<&hint_mover::get_enemy_obj>(msg::get_enemy_obj.str());
}

void hint_mover::get_enemy_obj(vx::ref<vx::game_object> soldier) { enemy_player = soldier; }

// A soldier who has died is retagged at once but removed only seconds later: pointing at his body would
// send the player after a target that is no longer there, so death counts as gone.
void hint_mover::update() {
  vx::game_object* target = enemy_player.get();
  if (!target || !target->active_in_hierarchy() || !target->compare_tag(tags::enemy_soldier)) {
    world().destroy(object());
    return;
  }
  const vx::vec3 goal = target->transform().position();
  vx::transform& t = transform();
  t.set_position(vx::move_towards(t.position(), goal, speed * world().delta_time()));
  t.rotate({spin_speed * world().delta_time(), 0, 0});
  if (t.position() == goal) world().destroy(object());
}

VX_REGISTER_COMPONENT(hint_mover)

}  // namespace game
