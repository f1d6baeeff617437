// Where a drawn surface sits: its object's full object-to-world matrix and the matrix its normals need.
#pragma once
#include "engine/math/mat4.h"
#include "engine/math/vec.h"

namespace vx {

class transform;

/// The true object-to-world matrix of `t`, shear from rotated, non-uniformly scaled parents included
/// (position(), rotation() and lossy_scale() cannot express that).
mat4 world_matrix(const transform& t);

/// The 3x3 that carries normals: the inverse transpose of the model's 3x3, as columns. Without it a
/// squashed sphere would be lit as if it were round.
struct normal_basis {
  vec3 columns[3];
  /// The model turns space inside out (an odd number of negative scales), so its triangles' winding,
  /// and with it the front face, is turned round too.
  bool mirrored = false;

  /// A normal carried into world space (not normalized).
  vec3 operator*(vec3 n) const { return columns[0] * n.x + columns[1] * n.y + columns[2] * n.z; }
};

/// The normal matrix of `model`; a singular model (a zero scale) gets its cofactors unscaled.
normal_basis normal_matrix(const mat4& model);

}  // namespace vx
