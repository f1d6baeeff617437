// The volume a camera sees, for leaving out what is wholly outside it before anything is drawn.
#pragma once
#include "engine/math/mat4.h"
#include "engine/math/vec.h"

namespace vx {

/// The six planes of a view volume, taken from the matrix that maps world space to GL clip space.
class view_frustum {
 public:
  /// The volume `view_projection` maps into clip space's -1..1 cube.
  explicit view_frustum(const mat4& view_projection);
  /// False only when the sphere lies wholly outside; near the volume's corners it may say true for a
  /// sphere just out of view (a cheap test that never hides anything visible).
  bool may_see(vec3 centre, float radius) const;

 private:
  vec4 planes_[6];  // (normal, offset) pointing inwards, normals of unit length
};

}  // namespace vx
