// The route walk both route-walking soldiers run, written once over their shared field names: back on the
// move after the kill camera, straight at the route point, an idle on arrival, and the followed animator
// state stepped.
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

}  // namespace game::route_steps
