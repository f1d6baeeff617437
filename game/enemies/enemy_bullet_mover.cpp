/*
 * Flies a projectile in a straight line to a fixed aim point and reports damage to the player. The
 * shooter must set the aim after creation; start then turns the projectile and update moves it
 * until it arrives. Contact with the player and arrival share the landed flag, so a rocket that
 * exploded on him does not land as well.
 */
#include "game/enemies/enemy_bullet_mover.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/mission/GameManager.h"
#include "game/profile/vocabulary.h"

namespace game {

void enemy_bullet_mover::describe(vx::type_builder<enemy_bullet_mover>& t) {
  t.field<&enemy_bullet_mover::target>("target")
      .field<&enemy_bullet_mover::damage>("damage")
      .field<&enemy_bullet_mover::is_rocket>("is_rocket");
}

// Whole-number halving comes before the clamp: level 3 gives 1 and is raised to 2, level 7 gives
// 3, level 12 gives 6 and is cut to 5.
float enemy_bullet_mover::bullet_damage(int level) { return static_cast<float>(std::clamp(level / 2, 2, 5)); }

void enemy_bullet_mover::awake() { face_target(); }

void enemy_bullet_mover::start() {
  if (!is_rocket) damage = bullet_damage(GameManager::level_no);
  face_target();
}

void enemy_bullet_mover::face_target() {
  if (target != vx::vec3{} && target != transform().position()) transform().look_at(target);
}

void enemy_bullet_mover::update() {
  if (landed_ || target == vx::vec3{}) return;
  const vx::vec3 now = vx::move_towards(transform().position(), target, speed * world().delta_time());
  transform().set_position(now);
  // The exact comparison works because the last step ends on the target itself and not near it.
  if (now != target) return;
  landed_ = true;
  if (is_rocket) {
    send_message(msg::show_explosion);
    if (vx::rng().range(1, 4) == 3) {
      if (vx::game_object* player = world().find_with_tag(tags::Player))
        world().send_message(*player, msg::make_damage, landing_damage);
    }
  }
  world().destroy(object());
}

// A bullet is not stopped by the player: it flies on to its aim point.
void enemy_bullet_mover::on_trigger_enter(vx::collider& other) {
  if (landed_ || !other.object().compare_tag(tags::Player)) return;
  world().send_message(other.object(), msg::make_damage, damage);
  if (!is_rocket) return;
  // From here on update returns early, so the rocket neither flies on nor reaches the destroy call
  // there.
  landed_ = true;
  send_message(msg::show_explosion);
  send_message(msg::Active);
}

VX_REGISTER_COMPONENT(enemy_bullet_mover)

}  // namespace game
