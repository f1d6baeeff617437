/*
 * Scales its object up over a run of frames, then activates a list of follower objects. Both
 * start() and on_enable() go through reset(), which hides the followers and rearms the run;
 * update() then raises incrementStep towards 1 and has grow() turn it into a scale. Once the step
 * reaches 1, update() only switches the followers on, a single time until the next reset().
 */
#include "game/mission/popup_scaling.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/scalar.h"
#include "game/mission/GameManager1.h"

namespace game {

void popup_scaling::describe(vx::type_builder<popup_scaling>& t) {
  t.field<&popup_scaling::speed>("speed")
      .field<&popup_scaling::QuickSlideOnEnable>("QuickSlideOnEnable")
      .field<&popup_scaling::initial_scale_factor>("initial_scale_factor")
      .field<&popup_scaling::final_scale_factor>("final_scale_factor")
      .field<&popup_scaling::next_obj>("next_obj")
      .field<&popup_scaling::is_sound_depended>("is_sound_depended")
      .field<&popup_scaling::hit_sound>("hit_sound")
      .field<&popup_scaling::sound_end_effect>("sound_end_effect")
      .field<&popup_scaling::instantiate_z_pos>("instantiate_z_pos")
      .field<&popup_scaling::incrementStep>("incrementStep")
      .field<&popup_scaling::sound_time>("sound_time");
}

bool popup_scaling::follows_sound() const { return is_sound_depended && sound_time > 0; }

void popup_scaling::reset(bool again) {
  once = false;
  for (const auto& o : next_obj)
    if (o) o->set_active(false);
  if (QuickSlideOnEnable) {
    transform().set_local_scale(vx::vec3{initial_scale_factor, initial_scale_factor, initial_scale_factor});
    incrementStep = 0;
  }
  if (again) targetToReach = transform().position();
  if (!is_sound_depended || GameManager1::isSoundMute) return;
  sound_player = object().get_component<vx::audio_source>();
  sound_time = hit_sound ? hit_sound->length() : 0.0f;
  if (again && sound_player && hit_sound) sound_player->play_one_shot(hit_sound);
}

void popup_scaling::start() {
  first_time = false;
  reset(false);
}

void popup_scaling::on_enable() {
  // An enable that comes before start() is skipped, so the first pop-in is set up once, by
  // start(), and without the hit sound that reset(true) plays.
  if (first_time) return;
  reset(true);
}

void popup_scaling::grow() {
  // Interpolates from the current scale, not the initial one, so each call covers a share of what
  // is left: at scale 0.2 with target 1, a curve value of 0.5 gives 0.6.
  const float s = vx::lerp(transform().local_scale().x, final_scale_factor, curve.evaluate(incrementStep));
  transform().set_local_scale(vx::vec3{s, s, s});
}

void popup_scaling::update() {
  if (incrementStep >= 1) {
    if (!once) {
      once = true;
      for (const auto& o : next_obj)
        if (o) o->set_active(true);
    }
    return;
  }
  // This step needs no game time: 34 frames of 0.03 carry the growth from 0 past 1 even if delta
  // time is zero.
  if (world().time_scale() <= still_time_scale) {
    incrementStep += still_time_step;
    grow();
  }
  if (follows_sound()) {
    grow();
    incrementStep += world().delta_time() / sound_time;
    if (incrementStep >= sound_hit_at) {
      if (sound_player && hit_sound) sound_player->play_one_shot(hit_sound);
      if (sound_end_effect) {
        const vx::vec3 at = transform().position();
        vx::instantiate(world(), sound_end_effect, vx::vec3{at.x, at.y, instantiate_z_pos}, vx::quat::identity());
      }
      // Ends the sound-led part, so the hit plays once and the remaining growth runs at speed.
      is_sound_depended = false;
    }
  } else {
    grow();
    incrementStep += speed * world().delta_time();
  }
}

VX_REGISTER_COMPONENT(popup_scaling)

}  // namespace game
