// The attack both attack components run, written once over their shared field names: the run to the
// attack point, bursts of shooting states with one shot at the start of each, a crouch between bursts.
#pragma once
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/enemies/enemy_damage.h"
#include "game/enemies/enemy_fire.h"
#include "game/enemies/soldier_anim.h"
#include "game/enemies/soldier_steps.h"
#include "game/enemies/state_follower.h"
#include "game/mission/GameManager.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/golden_effect_controller.h"

namespace game::attack_steps {

/// Seconds "being_hit" stays up after a hit taken while not running.
inline constexpr float hit_pulse = 0.2f;
/// Burst limits drawn at each burst's start: a burst is one more shooting state than its limit.
inline constexpr int fewest_in_burst = 5;
inline constexpr int most_in_burst = 14;

// Bundles the three bookkeeping fields that follow_state and step_followed_state work on, so both
// attack components can share those helpers as long as they keep these field names.
template <class A>
followed_state followed(A& self) {
  return {self.current_state_name, self.waiting_end_state, self.wait_for_anim_start};
}

// Does nothing without an animator, so the steps below can run on a soldier whose figure was not
// found.
template <class A>
void set_bool(A& self, vx::name parameter, bool value) {
  if (vx::animator* a = self.anim_controller.get()) a->set_bool(parameter, value);
}

template <class A>
void face_player(A& self) {
  if (const vx::transform* p = self.player_transform.get()) face_level(self.transform(), p->position());
}

// An animator already assigned is kept; the search through the children is only for an empty
// reference. A player or camera that is not found leaves its reference as it was, and
// fire_one_shot copes with either being null.
template <class A>
void find_player_and_camera(A& self) {
  if (!self.anim_controller) self.anim_controller = self.object().template get_component_in_children<vx::animator>();
  if (vx::game_object* p = self.world().find_with_tag(tags::Player)) self.player_transform = &p->transform();
  if (vx::camera* cam = vx::camera::main().get()) self.cam_transform = &cam->transform();
}

// Runs on arrival, when there is no target to run to, and again after each crouch, so every burst
// draws its own limit. shoot_counter is not reset here: state_ended zeroes it when a burst closes.
template <class A>
void start_attack(A& self) {
  self.is_running = false;
  self.max_shooting_allowed = vx::rng().range(fewest_in_burst, most_in_burst);
  set_bool(self, soldier_anim::hide, true);
  set_bool(self, soldier_anim::attack, true);
  set_bool(self, soldier_anim::shoot, true);
  follow_state(followed(self), soldier_anim::shooting_state);
  face_player(self);
}

template <class A>
void start_running(A& self) {
  self.is_running = true;
  set_bool(self, soldier_anim::running, true);
  if (vx::animator* a = self.anim_controller.get()) a->set_float(soldier_anim::rand_running, 0);
}

template <class A>
void fire_one_shot(A& self) {
  const vx::transform* cam = self.cam_transform.get();
  const vx::transform* player = self.player_transform.get();
  // Each position stands in for the other when one is missing; with neither, both fall back to the
  // origin.
  const vx::vec3 camera_at = cam ? cam->position() : (player ? player->position() : vx::vec3{});
  const vx::vec3 player_at = player ? player->position() : camera_at;
  // The count is raised only at the end of the shot, so the first shot goes to soldier_aim as
  // number 1.
  const vx::vec3 target = soldier_aim(self.bullet_count + 1, camera_at, player_at);
  fire_enemy_bullet(self.world(), self.bullet, self.bullet_fire_pos.get(),
                    self.transform().position() + vx::vec3{0, 1.4f, 0}, target);
  if (vx::game_object* voice = self.world().find_with_tag(tags::interactive_sound))
    self.world().send_message(*voice, msg::play_fire_sound, {}, vx::send_mode::dont_require_receiver);
  ++self.bullet_count;
}

// Keeps the cycle going: a shooting state leads to another one or to a crouch, a crouch to a new
// burst, and a hit state back to the run.
template <class A>
void state_ended(A& self, vx::name state) {
  if (state == soldier_anim::shooting_state) {
    // With a limit of 5, the ends of states one to five raise the counter to 1..5 and ask for
    // another shooting state; the sixth makes it 6, which is over the limit, and the soldier
    // crouches.
    if (++self.shoot_counter > self.max_shooting_allowed) {
      self.shoot_counter = 0;
      set_bool(self, soldier_anim::shoot, false);
      set_bool(self, soldier_anim::attack, false);
      follow_state(followed(self), soldier_anim::crouch_state);
    } else {
      follow_state(followed(self), soldier_anim::shooting_state);
    }
  } else if (state == soldier_anim::crouch_state) {
    start_attack(self);
  } else if (state == soldier_anim::hit_state) {
    // play_hit follows hit_state only for a running soldier, so its end resumes the run. The
    // running parameter was left up and needs no new set.
    self.is_running = true;
    set_bool(self, soldier_anim::being_hit, false);
  }
}

// A body neither runs on nor fires: the attack halts when the soldier dies.
template <class A>
void update(A& self) {
  if (golden_effect_controller::is_golden_bullet || GameManager::game_end_bool) return;
  if (const auto* d = self.object().template get_component<enemy_damage>(); d && d->is_dead) {
    self.is_running = false;
    return;
  }
  if (self.is_running) {
    const vx::transform* target = self.target_transform.get();
    if (!target) {
      start_attack(self);
    } else {
      walk_straight(self.transform(), target->position(), self.speed * self.world().delta_time());
      // fifth_frame is tested first, so the distance is measured only on the calls it lets
      // through, while the walking step is taken on every one.
      if (fifth_frame(self.counter) &&
          (self.transform().position() - target->position()).length() <= A::arrival_distance) {
        self.is_running = false;
        set_bool(self, soldier_anim::running, false);
        start_attack(self);
      }
    }
  }
  const follow_step s = step_followed_state(followed(self), self.anim_controller.get());
  // This must come before state_ended, which asks for the next state to follow. Firing on the
  // beginning of a state gives one shot per shooting state, however many frames it lasts.
  if (s.began && vx::name{self.current_state_name} == soldier_anim::shooting_state) {
    face_player(self);
    if (!golden_effect_controller::is_golden_bullet) fire_one_shot(self);
  }
  if (!s.ended.empty()) state_ended(self, s.ended);
}

// A running soldier stops until hit_state ends, and state_ended then lowers the flag. One that is
// not running carries on with its burst, and a timed make_hit_false lowers the flag instead. A
// second hit during hit_state takes the timed way, yet the run still resumes at the end of that
// state.
template <class A>
void play_hit(A& self) {
  if (self.is_running) {
    self.is_running = false;
    set_bool(self, soldier_anim::being_hit, true);
    follow_state(followed(self), soldier_anim::hit_state);
  } else {
    set_bool(self, soldier_anim::being_hit, true);
    self.invoke(calls::make_hit_false, hit_pulse);
  }
}

}  // namespace game::attack_steps
