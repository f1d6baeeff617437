/*
 * Steps one layer through its controller. step advances the clocks of the current state and of a
 * running blend, then pick_transition looks for the first transition that can_take accepts and
 * take applies it. The layer and the parameter values belong to the caller and are changed in
 * place; the controller is only read. The value list must run parallel to the controller's
 * parameters, since both are indexed by the same number.
 */
#include "engine/anim/detail/state_machine.h"

#include <cmath>

namespace vx::anim_detail {
namespace {

// Blend times are sums of frame deltas; without slack a 0.25 s blend at 60 fps could need a sixteenth frame.
constexpr float time_slack = 1e-5f;

// The parameter is read on each call, so a change to it takes effect in the next step.
float state_speed(const animator_controller& c, int state, const std::vector<parameter_value>& values) {
  const animator_state& s = c.states[state];
  return s.speed_parameter < 0 ? s.speed : s.speed * values[s.speed_parameter].real;
}

bool holds(const animator_condition& cond, parameter_type type, const parameter_value& v) {
  const bool whole = type == parameter_type::integer;
  switch (cond.mode) {
    case condition_mode::is_true:
    case condition_mode::trigger: return v.integer != 0;
    case condition_mode::is_false: return v.integer == 0;
    case condition_mode::equals: return v.integer == cond.threshold.integer;
    case condition_mode::not_equals: return v.integer != cond.threshold.integer;
    case condition_mode::greater: return whole ? v.integer > cond.threshold.integer : v.real > cond.threshold.real;
    case condition_mode::less: return whole ? v.integer < cond.threshold.integer : v.real < cond.threshold.real;
  }
  return false;
}

// Exit times below 1 on a looping state recur every loop; otherwise they hold from that time on.
bool exit_time_reached(const animator_state& s, float exit_time, float before, float after) {
  // Compares loop counts shifted by the exit time, so it is true only in the step that crosses
  // that phase. With exit time 0.75, going from 1.7 to 1.8 gives floor(0.95) = 0 and floor(1.05) =
  // 1, which fires; going from 1.8 to 1.9 gives 1 and 1, which does not.
  if (s.loop && exit_time < 1)
    return after >= exit_time && std::floor(before - exit_time) < std::floor(after - exit_time);
  return after + time_slack >= exit_time;
}

// The times before and after are seconds in the current state; dividing by its length makes them
// normalized.
bool can_take(const animator_controller& c, const animator_transition& t, const layer_state& layer,
              const std::vector<parameter_value>& values, float before, float after) {
  if (t.from == animator_controller::any_state && t.to == layer.state && !t.can_transition_to_self) return false;
  const animator_state& s = c.states[layer.state];
  if (t.has_exit_time && !exit_time_reached(s, t.exit_time, before / s.length, after / s.length)) return false;
  for (const animator_condition& cond : t.conditions)
    if (!holds(cond, c.parameters[cond.parameter].type, values[cond.parameter])) return false;
  return true;
}

void take(const animator_controller& c, const animator_transition& t, layer_state& layer,
          std::vector<parameter_value>& values) {
  // Triggers are reset as the transition starts, not when its blend ends, so one set during the
  // blend is kept for later.
  for (const animator_condition& cond : t.conditions)
    if (c.parameters[cond.parameter].type == parameter_type::trigger) values[cond.parameter].integer = 0;
  // Without a blend the state changes at once and next stays -1.
  if (t.duration <= 0) {
    layer.state = t.to;
    layer.time = 0;
    return;
  }
  layer.next = t.to;
  layer.next_time = 0;
  layer.blend_elapsed = 0;
  layer.blend_duration = t.duration;
}

void pick_transition(const animator_controller& c, layer_state& layer, std::vector<parameter_value>& values,
                     float before, float after) {
  // The return after a taken transition matters: take may have changed the current state, and the
  // candidates belong to the old one.
  for (const std::vector<int>* candidates : {&c.any_state_transitions, &c.states[layer.state].transitions})
    for (int index : *candidates) {
      const animator_transition& t = c.transitions[index];
      if (can_take(c, t, layer, values, before, after)) {
        take(c, t, layer, values);
        return;
      }
    }
}

}  // namespace

layer_state initial_layer(const animator_controller& controller) {
  layer_state layer;
  layer.state = controller.default_state;
  return layer;
}

void step(const animator_controller& c, layer_state& layer, std::vector<parameter_value>& values, float dt) {
  if (c.states.empty()) return;
  float before = layer.time;
  if (layer.next >= 0) {
    layer.time += dt * state_speed(c, layer.state, values);
    // If the blend ends in this step the destination becomes current, so the exit time test needs
    // the destination's earlier time, not the source's.
    before = layer.next_time;
    layer.next_time += dt * state_speed(c, layer.next, values);
    layer.blend_elapsed += dt;
    // While the blend runs no other transition is considered, so it can't be interrupted.
    if (layer.blend_elapsed + time_slack < layer.blend_duration) return;
    layer.state = layer.next;
    // The destination keeps the time it gathered during the blend and does not restart.
    layer.time = layer.next_time;
    layer.next = -1;
  } else {
    layer.time += dt * state_speed(c, layer.state, values);
  }
  // Also reached in the step that ends a blend, so the new state can be left at once. A blend
  // started here first advances in the next step.
  pick_transition(c, layer, values, before, layer.time);
}

}  // namespace vx::anim_detail
