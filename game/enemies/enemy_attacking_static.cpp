/*
 * Runs the shared burst and crouch attack from the place where the soldier already stands. start
 * opens the first burst at once, and update passes each frame to attack_steps, which keeps its
 * state in this component's fields.
 */
#include "game/enemies/enemy_attacking_static.h"

#include "game/enemies/attack_steps.h"

namespace game {

void enemy_attacking_static::describe(vx::type_builder<enemy_attacking_static>& t) {
  t.field<&enemy_attacking_static::speed>("speed")
      .field<&enemy_attacking_static::anim_controller>("anim_controller")
      .field<&enemy_attacking_static::bullet>("bullet")
      .field<&enemy_attacking_static::bullet_fire_pos>("bullet_fire_pos")
      .field<&enemy_attacking_static::my_spawn_id_is>("my_spawn_id_is")
      .field<&enemy_attacking_static::max_shooting_allowed>("max_shooting_allowed")
      .message<&enemy_attacking_static::my_spawn_id>(msg::my_spawn_id.str())
      .message<&enemy_attacking_static::play_hit_2>(msg::play_hit_2.str())
      .message<&enemy_attacking_static::make_hit_false>(calls::make_hit_false.str())
      .message<&enemy_attacking_static::stop_movement>(msg::stop_movement.str())
      .message<&enemy_attacking_static::start_movement>(msg::start_movement.str())
      .message<&enemy_attacking_static::release_position>(msg::release_position.str());
}

void enemy_attacking_static::start() {
  // The player has to be found first, because start_attack turns the soldier toward him.
  attack_steps::find_player_and_camera(*this);
  attack_steps::start_attack(*this);
}

void enemy_attacking_static::update() { attack_steps::update(*this); }
// start_attack leaves is_running false, so a hit takes the timed branch of play_hit: the burst
// goes on and make_hit_false lowers the flag after hit_pulse seconds.
void enemy_attacking_static::play_hit_2() { attack_steps::play_hit(*this); }
void enemy_attacking_static::make_hit_false() { attack_steps::set_bool(*this, soldier_anim::being_hit, false); }

VX_REGISTER_COMPONENT(enemy_attacking_static)

}  // namespace game
