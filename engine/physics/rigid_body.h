// A rigid body: makes its object (and the colliders on it and below it) move under forces and gravity.
// Dynamic bodies write their pose back to the transform after every physics step; kinematic bodies follow
// their transform and push dynamic ones out of the way.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace vx {

namespace physics_detail {
class physics_scene;
struct body_entry;
}  // namespace physics_detail

/// How add_force and add_torque read their vector.
enum class force_mode {
  /// A force in newtons, applied over the next physics step (mass matters).
  force,
  /// An instant kick in newton-seconds (mass matters).
  impulse,
  /// An instant change of velocity (mass ignored).
  velocity_change,
  /// An acceleration over the next physics step (mass ignored).
  acceleration,
};

/// Simulated motion for its object. The settings below are plain fields (so content can set them); changes
/// made by code take effect at the next physics step.
class rigid_body : public component {
  VX_COMPONENT(rigid_body)

 public:
  /// Mass in kilograms; must be positive.
  float mass = 1;
  /// Linear drag: the velocity shrinks by the factor 1 / (1 + drag * dt) every step.
  float drag = 0;
  /// Angular drag, the same for spin.
  float angular_drag = 0.05f;
  /// Whether the world's gravity pulls the body.
  bool use_gravity = true;
  /// A kinematic body is moved only by code (through its transform) and ignores forces.
  bool is_kinematic = false;
  /// Freezes the rotation about every world axis.
  bool freeze_rotation = false;
  /// Freezes the rotation about one world axis each.
  bool freeze_rotation_x = false;
  bool freeze_rotation_y = false;
  bool freeze_rotation_z = false;

  /// Linear velocity in world units per second.
  vec3 velocity() const;
  void set_velocity(vec3 v);
  /// Angular velocity in radians per second about the world axes.
  vec3 angular_velocity() const;
  void set_angular_velocity(vec3 w);
  /// The body's position and rotation as the simulation holds them.
  vec3 position() const;

  /// Pushes the body through its centre; ignored by kinematic bodies and bodies not in the world.
  void add_force(vec3 force, force_mode mode = force_mode::force);
  /// Pushes the body at a world point, so it also starts to spin.
  void add_force_at_position(vec3 force, vec3 world_point, force_mode mode = force_mode::force);
  /// Spins the body about a world axis (the vector's length is the strength).
  void add_torque(vec3 torque, force_mode mode = force_mode::force);
  /// A blast at `position`: the push falls off linearly from `force` at the blast to 0 at `radius`
  /// (radius 0 = full force at any distance), measured to the closest point of the body's bounds, and
  /// points from the blast to the body's centre. `upwards_modifier` moves the blast's apparent position
  /// that far down for the direction, so bodies are thrown upwards. Bodies beyond the radius are untouched.
  void add_explosion_force(float force, vec3 position, float radius, float upwards_modifier = 0,
                           force_mode mode = force_mode::force);
  /// Whether the simulation has put the body to sleep (it wakes when pushed or touched).
  bool is_sleeping() const;
  /// Wakes a sleeping body.
  void wake_up();
  /// Whether the body currently takes part in physics.
  bool in_world() const { return entry_ != nullptr; }

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend class physics_detail::physics_scene;
  physics_detail::body_entry* entry_ = nullptr;
  /// Velocities set while the body was not in the world; it starts with them.
  vec3 velocity_;
  vec3 angular_velocity_;
};

}  // namespace vx
