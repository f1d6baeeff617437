// Following one animator state from its start to its end: the movement and attack components wait for a
// state they asked for to begin, then act when the animator has left it.
#pragma once
#include <string>

#include "engine/core/name.h"

namespace vx {
class animator;
}

namespace game {

/// The fields a following component keeps (declared on it under their own names) and the step itself.
struct followed_state {
  std::string& current_state_name;
  bool& waiting_end_state;
  bool& wait_for_anim_start;
};

/// Starts following `state`.
void follow_state(followed_state f, vx::name state);

/// What one frame of following saw.
struct follow_step {
  /// The followed state began this frame.
  bool began = false;
  /// The state that ended this frame, or an empty name.
  vx::name ended;
};

/// One frame of following. Without an animator nothing begins or ends.
follow_step step_followed_state(followed_state f, const vx::animator* anim);

}  // namespace game
