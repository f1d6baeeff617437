// What a collision call-in tells the components of each of the two objects that touched.
#pragma once
#include "engine/math/vec.h"

namespace vx {

class collider;
class game_object;

/// A contact that began this physics step, seen from one side ("this" object).
struct collision {
  /// The collider this object touched.
  collider* other_collider = nullptr;
  /// The object that collider sits on.
  game_object* other = nullptr;
  /// Where they touched, on the other collider's surface, in world space.
  vec3 point;
  /// Unit contact normal pointing from the other object towards this one.
  vec3 normal;
  /// The other side's velocity minus this side's, as they were when the step began.
  vec3 relative_velocity;
};

}  // namespace vx
