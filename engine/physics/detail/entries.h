// What the physics scene keeps per collider and per rigid body: the Bullet objects and the bookkeeping
// that ties them to their components.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vec.h"

namespace vx {
class collider;
class rigid_body;
}  // namespace vx

namespace vx::physics_detail {

struct body_entry;
class physics_scene;

/// How a collider is represented in the Bullet world.
enum class collider_role {
  /// Not in the Bullet world right now (its body is leaving; the collider follows soon).
  detached,
  /// Its own static collision object; follows its transform when code moves it.
  static_shape,
  /// A child shape of its rigid body's compound.
  body_part,
  /// A trigger riding along with its rigid body as its own collision object.
  body_trigger,
  /// A character controller's capsule.
  controller,
};

/// Tags in btCollisionObject::getUserIndex() saying what the user pointer points to.
inline constexpr int collider_tag = 1;
inline constexpr int body_tag = 2;

/// One collider in the world.
struct collider_entry {
  collider* owner = nullptr;
  /// The scene it lives in (Bullet's compound filter hook reaches the layer matrix through it).
  const physics_scene* scene = nullptr;
  collider_role role = collider_role::detached;
  body_entry* body = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  /// Its own collision object (static shapes, body triggers, controllers); null for body parts.
  std::unique_ptr<btCollisionObject> object;
  /// Pose relative to the body for body parts and body triggers.
  btTransform local = btTransform::getIdentity();
  /// Fingerprint of the transform chain the pose was last taken from (see pose_key()).
  uint64_t pose_key = 0;
  /// The lossy scale the shape was built with.
  vec3 built_scale = vec3::one();
  /// The trigger flag as built.
  bool trigger = false;
  /// Whether a rigid body or a controller moves it (a static shape does not).
  bool mover = false;
  /// Whether it belongs to a dynamic (non-kinematic) body.
  bool dynamic = false;
  /// Index in the scene's ownership list.
  size_t own_index = 0;
  /// Index in the list its role keeps it in (statics, controllers, the body's parts or triggers).
  size_t list_index = 0;
};

/// The settings of a rigid body as last applied to Bullet.
struct body_settings {
  float mass = 1;
  bool use_gravity = true;
  bool kinematic = false;
  bool freeze_x = false, freeze_y = false, freeze_z = false;
  bool operator==(const body_settings&) const = default;
};

/// One rigid body in the world.
struct body_entry {
  rigid_body* owner = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;
  std::vector<collider_entry*> parts;
  std::vector<collider_entry*> triggers;
  body_settings applied;
  /// Drag values and step length the Bullet damping was computed for.
  float damping_drag = -1, damping_angular = -1, damping_dt = -1;
  uint64_t pose_key = 0;
  /// A bad mass has been logged (once, until it is fixed).
  bool bad_mass_reported = false;
  /// Velocity when the current step began, for the relative velocity of contacts.
  vec3 step_velocity;
  size_t own_index = 0;
};

}  // namespace vx::physics_detail
