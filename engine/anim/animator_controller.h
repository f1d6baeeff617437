// An animator controller: the parameters, states and transitions of one state machine, loaded from
// content/controllers/<key>.json and shared by every animator that plays it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/asset.h"
#include "engine/core/name.h"

namespace vx {

/// The kind of value an animator parameter holds.
enum class parameter_type { boolean, real, integer, trigger };

/// One parameter value; booleans and triggers keep 0 or 1 in `integer`.
struct parameter_value {
  float real = 0;
  int integer = 0;
};

/// A named parameter and the value each animator starts with.
struct animator_parameter {
  vx::name name;
  parameter_type type = parameter_type::real;
  parameter_value initial;
};

/// How a condition tests its parameter; comparisons are strict.
enum class condition_mode { is_true, is_false, greater, less, equals, not_equals, trigger };

/// One test a transition needs to pass.
struct animator_condition {
  /// Index into the controller's parameters.
  int parameter = 0;
  condition_mode mode = condition_mode::is_true;
  parameter_value threshold;
};

/// A state of the machine; its time runs at `speed` (× the `speed_parameter` float when there is one).
struct animator_state {
  vx::name name;
  vx::name tag;
  /// Seconds at speed 1; normalized time is time / length.
  float length = 1;
  bool loop = false;
  float speed = 1;
  /// Index of a float parameter multiplying `speed`, or -1.
  int speed_parameter = -1;
  /// Name of the clip the renderer poses this state with (the state's name unless content says otherwise).
  std::string clip;
  /// Indices into the controller's transitions leaving this state, in priority order (filled by build_index).
  std::vector<int> transitions;
};

/// A move from one state (or from any state) to another.
struct animator_transition {
  /// Source state index, or animator_controller::any_state.
  int from = 0;
  int to = 0;
  /// All must hold; triggers among them are consumed when the transition is taken.
  std::vector<animator_condition> conditions;
  /// When set, the transition waits until the source's normalized time reaches `exit_time` (each loop
  /// at that phase for looping states and exit times below 1).
  bool has_exit_time = false;
  float exit_time = 1;
  /// Blend time in seconds of game time; the source stays current until it has passed.
  float duration = 0;
  /// Any-state transitions only: whether it may fire while its destination is already current.
  bool can_transition_to_self = false;
};

/// The shared, immutable description of one state machine (one layer).
struct animator_controller : asset {
  /// References to controllers read "controller:<key>".
  static constexpr const char* asset_kind = "controller";
  /// The `from` of transitions that leave every state.
  static constexpr int any_state = -1;

  std::vector<animator_parameter> parameters;
  std::vector<animator_state> states;
  std::vector<animator_transition> transitions;
  /// Index of the state every animator starts in.
  int default_state = 0;
  /// Indices of the any-state transitions, checked before the current state's own (filled by build_index).
  std::vector<int> any_state_transitions;
  /// One clip per distinct clip name of the states, in state order (filled by build_index).
  std::vector<animation_clip> clips;

  /// Index of the named parameter, or -1.
  int find_parameter(vx::name parameter) const;
  /// Index of the named state, or -1.
  int find_state(vx::name state) const;
  /// The clip of that name, or null.
  const animation_clip* find_clip(std::string_view clip_name) const;
  /// Derives the look-up tables from parameters, states and transitions; call after filling them.
  void build_index();

 private:
  /// (name id, parameter index) sorted by id: parameters are looked up by interned name every frame.
  std::vector<std::pair<uint32_t, int>> parameter_index_;
};

}  // namespace vx
