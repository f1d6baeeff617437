// The base of every component: the engine's call-ins and the conveniences behaviours use every frame.
#pragma once
#include <string_view>

#include "engine/core/component_type.h"
#include "engine/core/handle.h"
#include "engine/core/message_arg.h"
#include "engine/core/name.h"
#include "engine/core/routine.h"

namespace vx {

class game_object;
class transform;
class runtime;
class collider;
struct collision;

/// How a send treats a missing receiver.
enum class send_mode { require_receiver, dont_require_receiver };

class component : public object_base {
 public:
  component() = default;

  /// The object this component is attached to. (Inside a component, spell the types `vx::game_object`
  /// and `vx::transform`: the accessors below hide the bare names.)
  vx::game_object& object() const { return *object_; }
  vx::transform& transform() const;
  runtime& world() const;
  const component_type& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  /// Enables or disables frame call-ins; messages and routines keep working while disabled.
  void set_enabled(bool on);
  /// Enabled and on an active object.
  bool is_active_and_enabled() const;
  bool is_destroying() const { return destroying_; }

  // Call-ins, in the order the frame runs them.
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void fixed_update() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_trigger_enter(collider&) {}
  virtual void on_trigger_exit(collider&) {}
  virtual void on_collision_enter(const collision&) {}

  /// Calls the operation registered as `method` on this component after `delay` seconds of game time,
  /// then every `repeat_rate` seconds when that is positive.
  void invoke(vx::name method, float delay, float repeat_rate = -1);
  void cancel_invoke(vx::name method);
  void cancel_invoke();
  bool is_invoking(vx::name method) const;
  bool is_invoking() const;

  /// Runs the routine now up to its first wait; it then resumes on later frames until done.
  void start_routine(routine r, vx::name routine_name = {});
  /// Starts the routine registered under that name.
  void start_routine(vx::name routine_name);
  void stop_routine(vx::name routine_name);
  void stop_all_routines();

  /// Sends a message by name to this component's object.
  void send_message(vx::name message, const message_arg& arg = {}, send_mode mode = send_mode::require_receiver) const;

 private:
  friend class game_object;
  friend class runtime;
  vx::game_object* object_ = nullptr;
  const component_type* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroying_ = false;
  /// on_enable ran without a matching on_disable yet.
  bool live_ = false;
  /// Position in the runtime's creation-ordered list.
  size_t list_index_ = 0;
};

/// Components written by the game are behaviours; the engine makes no difference.
using behaviour = component;

}  // namespace vx
