/*
 * Forwards a component's conveniences to the runtime that owns its object. The runtime is reached
 * through object_, which game_object::attach fills in, so timers, routines and messages need an
 * attached component. Only set_enabled and is_active_and_enabled test for a missing object.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace vx {

vx::transform& component::transform() const { return object_->transform(); }

runtime& component::world() const { return object_->world(); }

// The flag is stored before the runtime is told, so code run by that call already sees the new
// state. While detached or on an inactive object, only the flag changes.
void component::set_enabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (!object_ || !object_->active_in_hierarchy()) return;
  if (on)
    world().component_activated(*this);
  else
    world().component_deactivated(*this);
}

bool component::is_active_and_enabled() const { return enabled_ && object_ && object_->active_in_hierarchy(); }

void component::invoke(vx::name method, float delay, float repeat_rate) {
  world().invoke(*this, method, delay, repeat_rate);
}
void component::cancel_invoke(vx::name method) { world().cancel_invoke(*this, method); }
// With no method given, the empty name is passed in its place.
void component::cancel_invoke() { world().cancel_invoke(*this, {}); }
bool component::is_invoking(vx::name method) const { return world().is_invoking(*this, method); }
bool component::is_invoking() const { return world().is_invoking(*this, {}); }

void component::start_routine(routine r, vx::name routine_name) {
  world().start_routine(*this, std::move(r), routine_name);
}
void component::start_routine(vx::name routine_name) { world().start_routine(*this, routine_name); }
void component::stop_routine(vx::name routine_name) { world().stop_routine(*this, routine_name); }
void component::stop_all_routines() { world().stop_all_routines(*this); }

void component::send_message(vx::name message, const message_arg& arg, send_mode mode) const {
  world().send_message(*object_, message, arg, mode);
}

}  // namespace vx
