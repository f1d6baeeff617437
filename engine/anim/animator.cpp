/*
 * Runs a shared controller with parameter values and a layer state of its own. Setters go through
 * writable and getters through readable, both of which check name and type in lookup; evaluate
 * hands values and layer to anim_detail::step, which works on them in place. values_ follows the
 * order of the controller's parameters, so an index fits only while bound_ and the controller
 * field are the same object. That is why code here binds first or asks bound() before it touches
 * values_ or layer_.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/anim/anim_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace vx {
namespace {

const char* type_word(parameter_type type) {
  switch (type) {
    case parameter_type::boolean: return "bool";
    case parameter_type::real: return "float";
    case parameter_type::integer: return "int";
    case parameter_type::trigger: return "trigger";
  }
  return "?";
}

}  // namespace

void animator::describe(type_builder<animator>& t) {
  t.field<&animator::controller>("controller").field<&animator::speed>("speed");
}

void animator::bind_if_changed() {
  // Nothing to do when the field still holds the bound controller or when both are empty. A field
  // that was cleared passes this test, so the old values and layer are dropped below.
  if (bound() || (!bound_ && !controller)) return;
  // Shared ownership keeps the old controller alive until the next bind, so a new one cannot take
  // its address and pass for it in bound().
  bound_ = controller.shared();
  values_.clear();
  layer_ = {};
  if (!bound_) return;
  for (const animator_parameter& p : bound_->parameters) values_.push_back(p.initial);
  layer_ = anim_detail::initial_layer(*bound_);
}

// Only the name is remembered, so a second, different problem with the same parameter stays
// silent, even after a change of controller.
void animator::warn_once(vx::name parameter, const std::string& problem, const std::string& fix) const {
  if (std::find(warned_.begin(), warned_.end(), parameter.id()) != warned_.end()) return;
  warned_.push_back(parameter.id());
  report_misuse("animator on \"" + object().name() + "\": parameter \"" + parameter.str() + "\" " + problem, fix,
                log_level::warning);
}

// Searches the controller field, not bound_, so the index is fit for values_ only once the two
// match. Callers that accept a single type pass it twice.
int animator::lookup(vx::name parameter, parameter_type wanted, parameter_type also_accepted) const {
  const animator_controller* c = controller.get();
  int index = c ? c->find_parameter(parameter) : -1;
  if (index < 0) {
    warn_once(parameter, "does not exist",
              !c ? std::string("give the animator a controller that has it")
                 : "add it to the parameters of " + (c->key.empty() ? std::string("its controller") : c->key));
    return -1;
  }
  parameter_type actual = c->parameters[index].type;
  if (actual != wanted && actual != also_accepted) {
    warn_once(parameter, std::string("is a ") + type_word(actual) + ", not a " + type_word(wanted),
              std::string("read and write it as a ") + type_word(actual));
    return -1;
  }
  return index;
}

// Binding comes first so that a value set before the first evaluate lands in the new values_ and
// is not wiped by a later bind. The pointer holds only until the next bind.
parameter_value* animator::writable(vx::name parameter, parameter_type wanted, parameter_type also_accepted) {
  bind_if_changed();
  int index = lookup(parameter, wanted, also_accepted);
  return index < 0 ? nullptr : &values_[index];
}

const parameter_value* animator::readable(vx::name parameter, parameter_type wanted,
                                          parameter_type also_accepted) const {
  int index = lookup(parameter, wanted, also_accepted);
  if (index < 0) return nullptr;
  // A controller set since the last bind reads as its defaults, which is what binding it will give.
  return bound() ? &values_[index] : &controller->parameters[index].initial;
}

void animator::set_bool(vx::name parameter, bool value) {
  // Bools and triggers share the integer field, 1 for set and 0 for clear, so set_bool with true
  // has the same effect as set_trigger.
  if (parameter_value* v = writable(parameter, parameter_type::boolean, parameter_type::trigger)) v->integer = value;
}

bool animator::get_bool(vx::name parameter) const {
  const parameter_value* v = readable(parameter, parameter_type::boolean, parameter_type::trigger);
  return v && v->integer != 0;
}

void animator::set_float(vx::name parameter, float value) {
  if (parameter_value* v = writable(parameter, parameter_type::real, parameter_type::real)) v->real = value;
}

float animator::get_float(vx::name parameter) const {
  const parameter_value* v = readable(parameter, parameter_type::real, parameter_type::real);
  return v ? v->real : 0.0f;
}

void animator::set_integer(vx::name parameter, int value) {
  if (parameter_value* v = writable(parameter, parameter_type::integer, parameter_type::integer)) v->integer = value;
}

int animator::get_integer(vx::name parameter) const {
  const parameter_value* v = readable(parameter, parameter_type::integer, parameter_type::integer);
  return v ? v->integer : 0;
}

void animator::set_trigger(vx::name parameter) {
  if (parameter_value* v = writable(parameter, parameter_type::trigger, parameter_type::trigger)) v->integer = 1;
}

void animator::reset_trigger(vx::name parameter) {
  if (parameter_value* v = writable(parameter, parameter_type::trigger, parameter_type::trigger)) v->integer = 0;
}

bool animator::has_parameter(vx::name parameter) const {
  return controller && controller->find_parameter(parameter) >= 0;
}

animator_state_info animator::describe_state(int state, float time) const {
  const animator_controller* c = controller.get();
  if (!c || state < 0 || state >= static_cast<int>(c->states.size())) return {};
  const animator_state& s = c->states[state];
  float multiplier = 1;
  // A negative index means the state has no speed parameter. Otherwise speed 2 with a parameter of
  // 0.5 is reported as 1.
  if (s.speed_parameter >= 0)
    multiplier = bound() ? values_[s.speed_parameter].real : c->parameters[s.speed_parameter].initial.real;
  return {s.name, s.tag, time / s.length, s.length, s.speed * multiplier, s.loop};
}

animator_state_info animator::current_state() const {
  if (!controller) return {};
  // Before a bind this reports the default state at time 0, which is where binding would put the
  // layer.
  return bound() ? describe_state(layer_.state, layer_.time) : describe_state(controller->default_state, 0);
}

bool animator::is_in_transition() const { return bound() && layer_.next >= 0; }

animator_state_info animator::next_state() const {
  return is_in_transition() ? describe_state(layer_.next, layer_.next_time) : animator_state_info{};
}

float animator::transition_progress() const {
  // A blend without length reads 0 and avoids a division by zero.
  if (!is_in_transition() || layer_.blend_duration <= 0) return 0;
  return std::clamp(layer_.blend_elapsed / layer_.blend_duration, 0.0f, 1.0f);
}

void animator::evaluate(float dt) {
  // Done before the time check so that a changed controller takes effect even while time stands
  // still.
  bind_if_changed();
  const float scaled = dt * speed;
  // A negative speed holds the state machine still instead of running it backwards.
  if (!bound_ || scaled <= 0 || world().frame_count() == joined_frame_) return;
  anim_detail::step(*bound_, layer_, values_, scaled);
}

void animator::on_enable() {
  // Does nothing if a setter has already bound the controller while the animator was off, so
  // values set in that time are kept.
  bind_if_changed();
  joined_frame_ = world().frame_count();
  system_ = &world().service<anim_system>();
  system_->add(*this);
}

void animator::on_disable() {
  if (system_) system_->remove(*this);
  system_ = nullptr;
  // values_ and layer_ keep their old contents, but bound() is now false, so getters read the
  // controller's defaults and the next bind refills both.
  bound_.reset();  // as in the mainstream engine, an animator switched off starts over when switched on
}

VX_REGISTER_COMPONENT(animator)

}  // namespace vx
