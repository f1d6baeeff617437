// The route walk both route-walking soldiers run, written once over their shared field names: back on the
// move after the kill camera, straight at the route point, an idle on arrival, the followed animator state
// stepped, and the reaction and hits they share.
#pragma once
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/enemies/soldier_anim.h"
#include "game/enemies/soldier_steps.h"
#include "game/enemies/state_follower.h"

namespace game::route_steps {

/// One frame of the walk; the state that ended this frame (empty when none), for the mover to act on.
template <class M>
vx::name step(M& self) {
  if (self.golden_bullet_start) {
    self.golden_bullet_start = false;
    self.is_normal_moving = true;
  }
  vx::animator* anim = self.anim_controller.get();
  const followed_state followed{self.current_state_name, self.waiting_end_state, self.wait_for_anim_start};
  if (self.is_normal_moving) {
    if (vx::transform* target = self.target_transform.get()) {
      vx::transform& body = self.transform();
      walk_straight(body, target->position(), self.speed * self.world().delta_time());
      if (fifth_frame(self.counter) && (body.position() - target->position()).length() <= M::arrival_distance) {
        self.is_normal_moving = false;
        if (anim) {
          anim->set_float(soldier_anim::rand_idle, static_cast<float>(vx::rng().range(0, 2)));
          anim->set_float(soldier_anim::mover_speed, soldier_anim::idle_speed);
        }
        follow_state(followed, soldier_anim::idle_state);
      }
    } else {
      self.is_normal_moving = false;
    }
  }
  return step_followed_state(followed, anim).ended;
}

/// The walker's animator parameters, when it has an animator.
template <class M>
void set_bool(const M& self, vx::name parameter, bool value) {
  if (vx::animator* a = self.anim_controller.get()) a->set_bool(parameter, value);
}
template <class M>
void set_float(const M& self, vx::name parameter, float value) {
  if (vx::animator* a = self.anim_controller.get()) a->set_float(parameter, value);
}
template <class M>
float get_float(const M& self, vx::name parameter) {
  const vx::animator* a = self.anim_controller.get();
  return a ? a->get_float(parameter) : 0;
}

/// The first start at an alarm: one of the two reaction clips, once.
template <class M>
void first_reaction(M& self) {
  self.is_chukanna = true;
  set_bool(self, soldier_anim::being_react, true);
  set_float(self, soldier_anim::rand_reaction, vx::rng().range(0, 2) == 1 ? 1.0f : 0.0f);
  follow_state({self.current_state_name, self.waiting_end_state, self.wait_for_anim_start},
               soldier_anim::first_reaction_state);
}

/// A hit: the walking hit while on the move, the standing one while (nearly) still.
template <class M>
void hit(M& self) {
  self.is_hitted = true;
  const followed_state followed{self.current_state_name, self.waiting_end_state, self.wait_for_anim_start};
  if (self.is_normal_moving) {
    self.is_normal_moving = false;
    set_bool(self, soldier_anim::being_hit, true);
    follow_state(followed, soldier_anim::hit_state);
  } else if (get_float(self, soldier_anim::mover_speed) < soldier_anim::idle_below) {
    set_bool(self, soldier_anim::being_hit, true);
    follow_state(followed, soldier_anim::hit_state_2);
  }
}

}  // namespace game::route_steps
