/*
 * Ties a collider component to the physics scene: enabling adds it, disabling or destroying
 * removes it, and the setters store a field and then refresh the scene's record. The body and
 * bounds queries read that record through entry_, and fall back to null or a point at the object's
 * position without it.
 */
#include "engine/physics/collider.h"

#include "engine/core/runtime.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace vx {

void collider::describe(type_builder<collider>& t) {
  t.field<&collider::is_trigger>("is_trigger").field<&collider::center>("center");
}

rigid_body* collider::attached_rigidbody() const { return entry_ && entry_->body ? entry_->body->owner : nullptr; }

vx::bounds collider::bounds() const {
  if (!entry_) {
    vec3 at = transform().position();
    return {at, at};
  }
  return entry_->scene->bounds_of(*entry_);
}

void collider::refresh() {
  if (auto* w = world().find_service<physics_world>()) w->scene().refresh_collider(*this);
}

void collider::set_is_trigger(bool trigger) {
  is_trigger = trigger;
  refresh();
}

void collider::set_center(vec3 offset) {
  center = offset;
  refresh();
}

void collider::on_enable() { world().service<physics_world>().scene().add_collider(*this); }

void collider::on_disable() {
  // Removal looks the service up with find_service() and does nothing when there is none.
  if (auto* w = world().find_service<physics_world>()) w->scene().remove_collider(*this);
}

void collider::on_destroy() { on_disable(); }

VX_REGISTER_COMPONENT(collider)

}  // namespace vx
