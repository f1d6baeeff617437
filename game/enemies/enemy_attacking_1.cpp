/*
 * Sends a soldier to the attack point of its spawn id and then lets the shared attack steps run
 * its bursts. awake finds the point table, start picks the target from it once, and update hands
 * each frame to attack_steps, which works directly on this component's fields. The spawn id
 * therefore has to arrive before start.
 */
#include "game/enemies/enemy_attacking_1.h"

#include "game/enemies/attack_steps.h"
#include "game/enemies/dest_positions.h"

namespace game {

void enemy_attacking_1::describe(vx::type_builder<enemy_attacking_1>& t) {
  t.field<&enemy_attacking_1::speed>("speed")
      .field<&enemy_attacking_1::anim_controller>("anim_controller")
      .field<&enemy_attacking_1::bullet>("bullet")
      .field<&enemy_attacking_1::bullet_fire_pos>("bullet_fire_pos")
      .field<&enemy_attacking_1::my_spawn_id_is>("my_spawn_id_is")
      .field<&enemy_attacking_1::max_shooting_allowed>("max_shooting_allowed")
      .message<&enemy_attacking_1::my_spawn_id>(msg::my_spawn_id.str())
      .message<&enemy_attacking_1::play_hit_2>(msg::play_hit_2.str())
      .message<&enemy_attacking_1::make_hit_false>(calls::make_hit_false.str())
      .message<&enemy_attacking_1::stop_movement>(msg::stop_movement.str())
      .message<&enemy_attacking_1::start_movement>(msg::start_movement.str())
      .message<&enemy_attacking_1::release_position>(msg::release_position.str())
      .message<&enemy_attacking_1::die_animation>(msg::die_animation.str());
}

void enemy_attacking_1::awake() {
  if (vx::game_object* o = world().find_with_tag(tags::dest_pos)) attacking_pos_class = o->get_component<dest_positions>();
}

// Without an attack point for its spawn id the soldier attacks where it stands.
void enemy_attacking_1::start() {
  attack_steps::find_player_and_camera(*this);
  const dest_positions* points = attacking_pos_class.get();
  // The default id of -1 is out of range for attack_point and gives null, which leads to an attack
  // on the spot.
  target_transform = points ? points->attack_point(my_spawn_id_is) : nullptr;
  if (target_transform)
    attack_steps::start_running(*this);
  else
    attack_steps::start_attack(*this);
}

void enemy_attacking_1::update() { attack_steps::update(*this); }
void enemy_attacking_1::play_hit_2() { attack_steps::play_hit(*this); }
// Also the timed call that play_hit schedules to end the hit flag of a soldier that is not
// running.
void enemy_attacking_1::make_hit_false() { attack_steps::set_bool(*this, soldier_anim::being_hit, false); }
// Only raises the animation flag; the run and the firing stop when attack_steps::update sees
// enemy_damage::is_dead.
void enemy_attacking_1::die_animation() { attack_steps::set_bool(*this, soldier_anim::die, true); }

VX_REGISTER_COMPONENT(enemy_attacking_1)

}  // namespace game
