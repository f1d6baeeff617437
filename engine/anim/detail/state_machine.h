// Internal: one layer of an animator stepping through its controller. Plain data and one function, so the
// animator component stays a thin face and the stepping can be exercised without a world.
#pragma once
#include <vector>

#include "engine/anim/animator_controller.h"

namespace vx::anim_detail {

/// Where one layer stands: its current state and, during a transition, the destination.
struct layer_state {
  int state = 0;
  /// Seconds into the current state, already scaled by its speed.
  float time = 0;
  /// Destination state while a transition runs, else -1.
  int next = -1;
  float next_time = 0;
  float blend_elapsed = 0;
  float blend_duration = 0;
};

/// The layer at the controller's default state, at its start.
layer_state initial_layer(const animator_controller& controller);

/// Advances the layer by `dt` seconds and takes at most one transition: while a transition runs only it
/// progresses; once none runs, any-state transitions are checked before the current state's own, each in
/// file order, and the first whose conditions and exit time hold is taken, consuming its triggers.
void step(const animator_controller& controller, layer_state& layer, std::vector<parameter_value>& values, float dt);

}  // namespace vx::anim_detail
