// What a ray or sphere cast reports about one thing it hit.
#pragma once
#include "engine/math/vec.h"

namespace vx {

class collider;
class game_object;
class rigid_body;

/// One hit of a cast; the pointers stay valid until the end of the frame.
struct raycast_hit {
  /// The collider hit.
  vx::collider* collider = nullptr;
  /// The object of the collider hit.
  vx::game_object* object = nullptr;
  /// The rigid body the collider belongs to, or null for static geometry.
  vx::rigid_body* rigidbody = nullptr;
  /// Where the ray met the surface (for a sphere cast: where the sphere touched it).
  vec3 point;
  /// Unit surface normal at the hit, facing the caster.
  vec3 normal;
  /// Distance along the cast from its origin.
  float distance = 0;
};

}  // namespace vx
