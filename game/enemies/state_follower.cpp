/*
 * Tracks one animator state through two flags that live in the calling component; followed_state
 * holds references, so writes to the by-value copy reach that component's fields.
 */
#include "game/enemies/state_follower.h"

#include "engine/anim/animator.h"

namespace game {

void follow_state(followed_state f, vx::name state) {
  f.current_state_name = state.str();
  f.waiting_end_state = true;
  f.wait_for_anim_start = true;
}

follow_step step_followed_state(followed_state f, const vx::animator* anim) {
  if (!f.waiting_end_state || !anim) return {};
  const vx::name followed{f.current_state_name};
  const bool in_it = anim->current_state().is_name(followed);
  if (f.wait_for_anim_start) {
    // Until the state has been seen once, being outside it means not yet begun, never ended.
    if (!in_it) return {};
    f.wait_for_anim_start = false;
    return {true, {}};
  }
  if (in_it) return {};
  f.waiting_end_state = false;
  return {false, followed};
}

}  // namespace game
