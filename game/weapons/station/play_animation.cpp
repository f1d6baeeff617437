/*
 * Raises a station weapon model whenever it is enabled and keeps play_anim set, here and on the
 * WeaponController, until the raise ends. on_enable starts the clip or applies the start angle;
 * update then watches the clip, or turns the model towards its goal.
 */
#include "game/weapons/station/play_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/station/WeaponController.h"

namespace game {
namespace {

constexpr const char* start_clip = "start_anim";

}  // namespace

void play_animation::describe(vx::type_builder<play_animation>& t) {
  t.field<&play_animation::play_anim>("play_anim")
      .field<&play_animation::target_euler_angle>("target_euler_angle")
      .field<&play_animation::start_angle>("start_angle")
      .field<&play_animation::anim>("anim");
}

void play_animation::on_enable() {
  if (!weapon_controller) {
    vx::game_object* station = world().find_with_tag(tags::weapon_controller);
    weapon_controller = station ? station->get_component<WeaponController>() : nullptr;
  }
  set_station(true);
  if (anim)
    anim->cross_fade(start_clip, 0.01f);
  else
    transform().set_local_rotation(vx::quat::euler(start_angle));
}

void play_animation::update() {
  if (!play_anim) return;
  if (anim) {
    // The end shows only as the clip no longer playing, so a looping start clip would keep the
    // flag set.
    if (!anim->is_playing(start_clip)) set_station(false);
    return;
  }
  const vx::quat goal = vx::quat::euler(target_euler_angle);
  const vx::quat now = vx::rotate_towards(transform().local_rotation(), goal, turn_speed * world().delta_time());
  // Measured after this frame's step: a 90 degree raise turns 85 degrees, about 0.85 s, then jumps
  // the last 5.
  if (vx::angle(now, goal) <= snap_degrees) {
    transform().set_local_rotation(goal);
    set_station(false);
  } else {
    transform().set_local_rotation(now);
  }
}

void play_animation::set_station(bool animating) {
  play_anim = animating;
  if (weapon_controller) weapon_controller->play_anim = animating;
}

VX_REGISTER_COMPONENT(play_animation)

}  // namespace game
