/*
 * Carries a bullet to a fixed aim point and ends it on arrival, on touching an object tagged
 * Enemy, or when its lifetime runs out. Each ending in update or the trigger sets spent_ before
 * asking for destruction, so later callbacks do nothing.
 */
#include "game/weapons/station/player_bullet_mover.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/profile/vocabulary.h"

namespace game {

void player_bullet_mover::describe(vx::type_builder<player_bullet_mover>& t) {
  t.field<&player_bullet_mover::target>("target");
}

void player_bullet_mover::start() {
  if (target == vx::vec3{}) {
    spent_ = true;
    world().destroy(object());
    return;
  }
  // A target at the bullet's own position gives no direction to face.
  if (target != transform().position()) transform().look_at(target);
  world().destroy(object(), life);
}

void player_bullet_mover::update() {
  if (spent_) return;
  const vx::vec3 now = vx::move_towards(transform().position(), target, speed * world().delta_time());
  transform().set_position(now);
  if (now == target) {
    spent_ = true;
    world().destroy(object());
  }
}

void player_bullet_mover::on_trigger_enter(vx::collider& other) {
  if (spent_ || !other.object().compare_tag(tags::Enemy)) return;
  spent_ = true;
  world().send_message(other.object(), msg::damage, damage);
  world().destroy(object());
}

VX_REGISTER_COMPONENT(player_bullet_mover)

}  // namespace game
