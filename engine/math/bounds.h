// An axis-aligned box, as colliders and meshes report their extent.
#pragma once
#include "engine/math/vec.h"

namespace vx {

/// A world-space box given by its corners; an empty collider reports a zero box at its position.
struct bounds {
  vec3 min;
  vec3 max;

  vec3 center() const { return (min + max) * 0.5f; }
  /// Full edge lengths.
  vec3 size() const { return max - min; }
  /// Half edge lengths.
  vec3 extents() const { return size() * 0.5f; }
  /// Whether `p` lies inside or on the box.
  bool contains(vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  /// The point of the box nearest to `p` (p itself when inside).
  vec3 closest_point(vec3 p) const {
    return {clamp(p.x, min.x, max.x), clamp(p.y, min.y, max.y), clamp(p.z, min.z, max.z)};
  }
};

}  // namespace vx
