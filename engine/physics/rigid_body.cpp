/*
 * Ties the rigid body component to a Bullet body. Enabling it asks the scene to add the body, and
 * disabling or destroying it asks for removal. While entry_ is set, velocities are read from and
 * written to the Bullet body; without it they live in the component's own fields. Forces need a
 * body that is not kinematic and are otherwise dropped silently.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/bounds.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/physics_world.h"

namespace vx {

using physics_detail::to_bt;
using physics_detail::to_vx;

void rigid_body::describe(type_builder<rigid_body>& t) {
  t.field<&rigid_body::mass>("mass")
      .field<&rigid_body::drag>("drag")
      .field<&rigid_body::angular_drag>("angular_drag")
      .field<&rigid_body::use_gravity>("use_gravity")
      .field<&rigid_body::is_kinematic>("is_kinematic")
      .field<&rigid_body::freeze_rotation>("freeze_rotation")
      .field<&rigid_body::freeze_rotation_x>("freeze_rotation_x")
      .field<&rigid_body::freeze_rotation_y>("freeze_rotation_y")
      .field<&rigid_body::freeze_rotation_z>("freeze_rotation_z");
}

vec3 rigid_body::velocity() const { return entry_ ? to_vx(entry_->body->getLinearVelocity()) : velocity_; }

void rigid_body::set_velocity(vec3 v) {
  if (!entry_) {
    velocity_ = v;
    return;
  }
  entry_->body->setLinearVelocity(to_bt(v));
  // Bullet does not move a sleeping body, so without waking it the new velocity would have no
  // effect.
  entry_->body->activate(true);
}

vec3 rigid_body::angular_velocity() const {
  return entry_ ? to_vx(entry_->body->getAngularVelocity()) : angular_velocity_;
}

void rigid_body::set_angular_velocity(vec3 w) {
  if (!entry_) {
    angular_velocity_ = w;
    return;
  }
  // setAngularVelocity does not apply the angular factor itself. A factor of (0, 1, 0) turns (1,
  // 2, 3) into (0, 2, 0), so locked axes stay still.
  entry_->body->setAngularVelocity(to_bt(w) * entry_->body->getAngularFactor());
  entry_->body->activate(true);
}

vec3 rigid_body::position() const {
  return entry_ ? to_vx(entry_->body->getWorldTransform().getOrigin()) : transform().position();
}

void rigid_body::add_force(vec3 force, force_mode mode) {
  if (!entry_ || is_kinematic) return;
  btRigidBody& body = *entry_->body;
  body.activate(true);
  btVector3 f = to_bt(force);
  switch (mode) {
    case force_mode::force: body.applyCentralForce(f); break;
    // Dividing by the inverse mass multiplies by the mass: at mass 2 an acceleration of 3 becomes
    // a force of 6, which Bullet turns back into 3.
    case force_mode::acceleration: body.applyCentralForce(f / body.getInvMass()); break;
    case force_mode::impulse: body.applyCentralImpulse(f); break;
    case force_mode::velocity_change:
      // Added directly, so mass plays no part; the linear factor keeps locked axes out.
      body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
      break;
  }
}

void rigid_body::add_force_at_position(vec3 force, vec3 world_point, force_mode mode) {
  if (!entry_ || is_kinematic) return;
  btRigidBody& body = *entry_->body;
  body.activate(true);
  btVector3 f = to_bt(force);
  // Bullet expects the point relative to the centre of mass, in world axes. A longer arm gives
  // more spin for the same force.
  btVector3 arm = to_bt(world_point) - body.getWorldTransform().getOrigin();
  switch (mode) {
    case force_mode::force: body.applyForce(f, arm); break;
    case force_mode::acceleration: body.applyForce(f / body.getInvMass(), arm); break;
    case force_mode::impulse: body.applyImpulse(f, arm); break;
    case force_mode::velocity_change: body.applyImpulse(f / body.getInvMass(), arm); break;
  }
}

void rigid_body::add_torque(vec3 torque, force_mode mode) {
  if (!entry_ || is_kinematic) return;
  btRigidBody& body = *entry_->body;
  body.activate(true);
  btVector3 t = to_bt(torque);
  switch (mode) {
    case force_mode::force: body.applyTorque(t); break;
    // The inverse of the inverse inertia is the inertia itself, so `t` comes out as angular
    // acceleration whatever the body's shape and mass.
    case force_mode::acceleration: body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t); break;
    case force_mode::impulse: body.applyTorqueImpulse(t); break;
    case force_mode::velocity_change:
      body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
      break;
  }
}

// Strength depends on the nearest point of the body's bounding box, direction on its centre. The
// push goes through add_force(), which wakes the body and adds no spin.
void rigid_body::add_explosion_force(float force, vec3 position, float radius, float upwards_modifier,
                                     force_mode mode) {
  if (!entry_ || is_kinematic) return;
  btRigidBody& body = *entry_->body;
  vec3 centre = to_vx(body.getWorldTransform().getOrigin());
  vec3 closest = centre;
  if (entry_->compound->getNumChildShapes() > 0) {
    btVector3 lo, hi;
    // This is the world-aligned box around the whole compound, so a rotated body can count as
    // nearer than its real surface. A body without shapes is measured from its centre.
    entry_->compound->getAabb(body.getWorldTransform(), lo, hi);
    closest = vx::bounds{to_vx(lo), to_vx(hi)}.closest_point(position);
  }
  float reach = distance(closest, position);
  if (radius > 0 && reach > radius) return;
  // With radius 8 and reach 2 the body gets 0.75 of the force. A radius of 0 or less means no
  // limit and no falloff.
  float falloff = radius > 0 ? 1.0f - reach / radius : 1.0f;
  // Lowering the source only tilts the push: a body at (4, 0, 0), a blast at the origin and a
  // modifier of 3 give the direction (0.8, 0.6, 0). The falloff above still uses the real
  // position.
  vec3 apparent = position - vec3{0, upwards_modifier, 0};
  vec3 direction = normalize(centre - apparent);
  // With the centre exactly on the apparent source there is no direction to take, so the body is
  // pushed up.
  if (direction == vec3{}) direction = vec3::up();
  add_force(direction * (force * falloff), mode);
}

// Without a Bullet body the answer is false, not asleep.
bool rigid_body::is_sleeping() const { return entry_ && !entry_->body->isActive(); }

void rigid_body::wake_up() {
  if (entry_) entry_->body->activate(true);
}

void rigid_body::on_enable() { world().service<physics_world>().scene().add_body(*this); }

void rigid_body::on_disable() {
  // Uses find_service() and checks for null, so disabling does nothing when the physics service is
  // not there.
  if (auto* w = world().find_service<physics_world>()) w->scene().remove_body(*this);
}

void rigid_body::on_destroy() { on_disable(); }

VX_REGISTER_COMPONENT(rigid_body)

}  // namespace vx
