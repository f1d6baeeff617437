/*
 * Looks up the player and the HUD once at start, then decides each frame whether to turn, shoot or
 * test the range. The `can_fire` flag is the switch: a message or the range check sets it, and no
 * method here clears it. Shots pass through one timer, and a rocket weapon counts them to decide
 * when to draw its mode again.
 */
#include "game/enemies/enemy_weapon_controller.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/enemies/enemy_bullet_mover.h"
#include "game/mission/InGameGUI.h"
#include "game/profile/vocabulary.h"

namespace game {

void enemy_weapon_controller::describe(vx::type_builder<enemy_weapon_controller>& t) {
  t.field<&enemy_weapon_controller::can_fire>("can_fire")
      .field<&enemy_weapon_controller::fire_rate>("fire_rate")
      .field<&enemy_weapon_controller::rocket_fire_rate>("rocket_fire_rate")
      .field<&enemy_weapon_controller::fire_rocket_on>("fire_rocket_on")
      .field<&enemy_weapon_controller::number_of_fire>("number_of_fire")
      .field<&enemy_weapon_controller::bullet_counter>("bullet_counter")
      .field<&enemy_weapon_controller::min_distance>("min_distance")
      .field<&enemy_weapon_controller::bullet>("bullet")
      .field<&enemy_weapon_controller::bullet_pos>("bullet_pos")
      .field<&enemy_weapon_controller::has_rocket>("has_rocket")
      .field<&enemy_weapon_controller::rocket>("rocket")
      .message<&enemy_weapon_controller::start_firing>(msg::start_firing.str());
}

void enemy_weapon_controller::start() {
  vx::game_object* p = world().find_with_tag(tags::Player);
  player = p ? vx::ref<vx::transform>(&p->transform()) : vx::ref<vx::transform>();
  if (player) player_pos = player->position();
  if (has_rocket) {
    // The bullet interval has to be saved before set_mode() overwrites `fire_rate`, or there would
    // be nothing to return to after rockets.
    simple_fire_rate = fire_rate;
    rocket_fire_rate = 3;
    set_mode(vx::rng().range(0, 1) == 1);
  }
  vx::game_object* hud = world().find_with_tag(tags::ingamegui);
  gui_script = hud ? hud->get_component<InGameGUI>() : nullptr;
}

void enemy_weapon_controller::update() {
  // A nonzero HUD mode holds turning, shooting and the range check alike; without a HUD the gun
  // runs on.
  if (gui_script && gui_script->Mode != 0) return;
  if (player_pos != transform().position()) transform().look_at(player_pos);
  if (can_fire) {
    shoot();
    return;
  }
  // The range is tested on every fifth frame, measured from the root of the hierarchy rather than
  // from the gun. A `min_distance` of 0 can't pass the strict comparison.
  if (++counter < 5) return;
  counter = 0;
  if (player && vx::distance(player->position(), transform().root().position()) < min_distance) can_fire = true;
}

void enemy_weapon_controller::start_firing() { can_fire = true; }

// One shot per frame at most, however short the fire rate.
void enemy_weapon_controller::shoot() {
  const float now = world().time();
  if (now <= next_fire_time + fire_rate) return;
  // The timer restarts from the current time, so missed shots are not made up: at 0.04 seconds per
  // shot, a 0.1 second frame still yields one.
  next_fire_time = now;
  if (has_rocket && fire_rocket_on) {
    fire(rocket);
    ++number_of_fire;
    // A limit of 1 makes every rocket draw the mode again, which also leaves the count at zero for
    // the next run of bullets.
    redraw_mode(1);
    return;
  }
  fire(bullet);
  if (!has_rocket) return;
  ++number_of_fire;
  redraw_mode(bullets_per_draw);
  if (bullet_counter++ == 0) {
    if (vx::ref<vx::camera> cam = vx::camera::main())
      world().send_message(cam->object(), msg::play_under_heavy_fire, {}, vx::send_mode::dont_require_receiver);
  }
}

void enemy_weapon_controller::fire(const vx::asset_ref<vx::prefab>& projectile) {
  if (!projectile) return;
  const vx::transform& muzzle = bullet_pos ? *bullet_pos : transform();
  vx::game_object& made = vx::instantiate(world(), projectile, muzzle.position(), muzzle.rotation());
  const vx::vec3 aim =
      player_pos + vx::vec3{static_cast<float>(vx::rng().range(0, 3)), static_cast<float>(vx::rng().range(0, 3)), 0};
  // The mover receives the shifted aim point, drawn afresh for each projectile, so shots scatter
  // in x and y around the snapshot.
  if (auto* mover = made.get_component<enemy_bullet_mover>()) mover->target = aim;
  if (aim != made.transform().position()) made.transform().look_at(aim);
}

void enemy_weapon_controller::redraw_mode(int limit) {
  if (number_of_fire < limit) return;
  number_of_fire = 0;
  set_mode(vx::rng().range(0, 1) == 1);
}

void enemy_weapon_controller::set_mode(bool rockets) {
  fire_rocket_on = rockets;
  fire_rate = rockets ? rocket_fire_rate : simple_fire_rate;
}

VX_REGISTER_COMPONENT(enemy_weapon_controller)

}  // namespace game
