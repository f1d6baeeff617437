/*
 * Watches the animator's current state and turns each entry into the firing stand into one bullet
 * and one sound message. The previous frame's answer is kept in `was_standing_`, so staying in the
 * stand fires nothing more.
 */
#include "game/enemies/firing_stand_shooter.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/enemies/enemy_damage.h"
#include "game/enemies/enemy_fire.h"
#include "game/enemies/soldier_anim.h"
#include "game/mission/GameManager.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/golden_effect_controller.h"

namespace game {

void firing_stand_shooter::describe(vx::type_builder<firing_stand_shooter>& t) {
  t.field<&firing_stand_shooter::bullet>("bullet")
      .field<&firing_stand_shooter::bullet_fire_pos>("bullet_fire_pos")
      .field<&firing_stand_shooter::anim>("anim");
}

void firing_stand_shooter::start() {
  if (!anim) anim = object().get_component_in_children<vx::animator>();
  if (vx::game_object* p = world().find_with_tag(tags::Player)) player_ = &p->transform();
  if (vx::camera* cam = vx::camera::main().get()) camera_ = &cam->transform();
  damage_ = object().get_component<enemy_damage>();
}

void firing_stand_shooter::update() {
  const vx::animator* a = anim.get();
  const bool standing = a && a->current_state().is_tag(soldier_anim::firing_stand_tag);
  const bool rose = standing && !was_standing_;
  // Updated before the checks below, so a rise during a golden bullet, after the game's end or
  // after death is used up and not fired later.
  was_standing_ = standing;
  if (!rose || golden_effect_controller::is_golden_bullet || GameManager::game_end_bool) return;
  if (const enemy_damage* d = damage_.get(); d && d->is_dead) return;
  const vx::transform* cam = camera_.get();
  const vx::transform* player = player_.get();
  // Without a camera the player's position stands in, and without a player the camera's does.
  const vx::vec3 camera_at = cam ? cam->position() : (player ? player->position() : vx::vec3{});
  const vx::vec3 player_at = player ? player->position() : camera_at;
  // The aim rule gets the number of this shot counting from 1, so the first bullet passes 1 while
  // `bullet_count` is still 0.
  fire_enemy_bullet(world(), bullet, bullet_fire_pos.get(), transform().position() + vx::vec3{0, 1.4f, 0},
                    soldier_aim(bullet_count + 1, camera_at, player_at));
  if (vx::game_object* voice = world().find_with_tag(tags::interactive_sound))
    world().send_message(*voice, msg::play_fire_sound, {}, vx::send_mode::dont_require_receiver);
  ++bullet_count;
}

VX_REGISTER_COMPONENT(firing_stand_shooter)

}  // namespace game
