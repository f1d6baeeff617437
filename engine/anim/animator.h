// The animator: plays an animator controller on layer 0, driven by named parameters, and answers which
// state it is in and how far along. State only: the renderer poses the figure from the state's clip.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/detail/state_machine.h"
#include "engine/core/component.h"
#include "engine/core/name.h"
#include "engine/core/reflect.h"

namespace vx {

class anim_system;

/// A snapshot of one state of layer 0; empty (no name) when there is no such state.
struct animator_state_info {
  vx::name name;
  vx::name tag;
  /// Time in the state / its length: grows past 1 and keeps growing (for looping states the fractional
  /// part is the loop phase).
  float normalized_time = 0;
  /// Seconds at speed 1.
  float length = 0;
  /// The state's speed including its speed parameter.
  float speed = 0;
  bool loop = false;

  /// True when the state has that name.
  bool is_name(vx::name state_name) const { return !name.empty() && name == state_name; }
  /// True when the state carries that tag.
  bool is_tag(vx::name state_tag) const { return !tag.empty() && tag == state_tag; }
};

/// Runs its controller once per frame (after every update) by the frame's game time × `speed`, so a
/// time scale of 0 freezes it. Parameters are set by interned name; a name the controller lacks logs
/// one warning per name and animator. Switching it off forgets its state and parameters: switched on
/// again it starts over at the controller's default state with the default values.
class animator : public component {
  VX_COMPONENT(animator)

 public:
  /// The state machine to play ("controller:<key>"); changing it starts over at its default state.
  asset_ref<animator_controller> controller;
  /// Multiplies the frame time the controller runs by.
  float speed = 1;

  /// Sets a bool (or trigger) parameter.
  void set_bool(vx::name parameter, bool value);
  /// A bool (or trigger) parameter; false when missing.
  bool get_bool(vx::name parameter) const;
  /// Sets a float parameter.
  void set_float(vx::name parameter, float value);
  /// A float parameter; 0 when missing.
  float get_float(vx::name parameter) const;
  /// Sets an int parameter.
  void set_integer(vx::name parameter, int value);
  /// An int parameter; 0 when missing.
  int get_integer(vx::name parameter) const;
  /// Sets a trigger; it stays set until a transition that tests it is taken.
  void set_trigger(vx::name parameter);
  /// Clears a trigger that no transition has used yet.
  void reset_trigger(vx::name parameter);
  /// True when the controller has a parameter of that name (no warning either way).
  bool has_parameter(vx::name parameter) const;

  /// The current state of layer 0; during a transition that is still the source state.
  animator_state_info current_state() const;
  /// True while a transition blends the current state into the next one.
  bool is_in_transition() const;
  /// The destination of the running transition; empty when none runs.
  animator_state_info next_state() const;
  /// How far the running transition's blend has come, 0 to 1; 0 when none runs.
  float transition_progress() const;

  /// Advances the controller by `dt` seconds of game time (× `speed`); the anim service calls it once per
  /// frame.
  void evaluate(float dt);

  /// Joins the anim service so it is evaluated every frame.
  void on_enable() override;
  /// Leaves the anim service and forgets its state.
  void on_disable() override;

 private:
  /// Starts over at the controller's defaults when the controller field changed since the last bind.
  void bind_if_changed();
  bool bound() const { return bound_ && bound_.get() == controller.get(); }
  /// The parameter's index when it exists and has one of the two types, else -1 after a warning.
  int lookup(vx::name parameter, parameter_type wanted, parameter_type also_accepted) const;
  parameter_value* writable(vx::name parameter, parameter_type wanted, parameter_type also_accepted);
  const parameter_value* readable(vx::name parameter, parameter_type wanted, parameter_type also_accepted) const;
  animator_state_info describe_state(int state, float time) const;
  void warn_once(vx::name parameter, const std::string& problem, const std::string& fix) const;

  std::shared_ptr<const animator_controller> bound_;
  std::vector<parameter_value> values_;
  anim_detail::layer_state layer_;
  /// Frame in which it joined the service: one enabled during a frame starts counting time the next frame.
  uint64_t joined_frame_ = 0;
  /// Parameter names already warned about.
  mutable std::vector<uint32_t> warned_;
  anim_system* system_ = nullptr;
};

}  // namespace vx
