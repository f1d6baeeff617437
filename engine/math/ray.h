// A half-line in world space: what a camera casts through a screen point and a ray cast follows.
#pragma once
#include "engine/math/vec.h"

namespace vx {

/// Starts at `origin` and runs along `direction` (unit length).
struct ray {
  vec3 origin;
  vec3 direction = vec3::forward();

  /// The point `distance` units along the ray.
  constexpr vec3 point_at(float distance) const { return origin + direction * distance; }
};

}  // namespace vx
