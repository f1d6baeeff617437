/*
 * Moves a bullet to a given point and damages the stored object on arrival. Nothing here tests for
 * collisions on the way, so set_final_target and set_final_gb have to be called before the flight
 * ends.
 */
#include "game/weapons/simple_bullet_mover.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/bullet_manager.h"

namespace game {

void simple_bullet_mover::describe(vx::type_builder<simple_bullet_mover>& t) {
  t.field<&simple_bullet_mover::speed_of_bullet>("speed_of_bullet")
      .message<&simple_bullet_mover::set_final_target>(msg::set_final_target.str())
      .message<&simple_bullet_mover::set_final_gb>(msg::set_final_gb.str());
}

void simple_bullet_mover::update() {
  if (arrived_ || world().time_scale() <= 0) return;
  // At speed 1000 a 0.02 s frame covers 20 units. The final step stops on the target instead of
  // passing it, which is what lets the equality test below succeed.
  vx::vec3 now = vx::move_towards(transform().position(), final_target, speed_of_bullet * world().delta_time());
  transform().set_position(now);
  if (now == final_target) arrive();
}

// The bullet goes whether or not its target still exists; only the damage needs the target.
void simple_bullet_mover::arrive() {
  // Set first, so a further update before the object is gone cannot deliver the damage twice.
  arrived_ = true;
  if (vx::game_object* target = final_gb.get(); target && target->compare_tag(tags::enemy))
    world().send_message(*target, msg::damage_is, bullet_manager::mInstance().bullet_damage_capacity);
  world().destroy(object());
}

void simple_bullet_mover::set_final_target(vx::vec3 target) {
  final_target = target;
  transform().look_at(target);
}

void simple_bullet_mover::set_final_gb(vx::ref<vx::game_object> hit) { final_gb = hit; }

VX_REGISTER_COMPONENT(simple_bullet_mover)

}  // namespace game
