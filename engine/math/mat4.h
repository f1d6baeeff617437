// Column-major 4x4 float matrices for transforms, cameras and projections.
// Projections take the engine's left-handed view space (x right, y up, looking down +z) straight to
// GL clip space, where z runs from -1 at the near plane to +1 at the far plane.
#pragma once
#include <optional>

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace vx {

struct mat4 {
  /// Elements by column: m[column * 4 + row], the layout GL takes without transposing. Starts as identity.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr mat4 identity() { return {}; }
  /// Element at (row, column).
  constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
  /// Element at (row, column).
  constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
  /// The 16 elements in column order, for uploading.
  constexpr const float* data() const { return m; }
  constexpr bool operator==(const mat4&) const = default;
};

/// Matrix product: (a * b) applies b first, then a.
mat4 operator*(const mat4& a, const mat4& b);
/// Matrix times column vector.
vec4 operator*(const mat4& a, vec4 v);
/// Transforms a point (w = 1), dividing by the resulting w when a projection made it differ from 1.
vec3 multiply_point(const mat4& a, vec3 p);
/// Transforms a direction: rotation and scale only, no translation.
vec3 multiply_direction(const mat4& a, vec3 d);

/// Translate-rotate-scale matrix: scales first, then rotates, then moves to `position`.
mat4 trs(vec3 position, quat rotation, vec3 scale);
/// Rows and columns swapped.
mat4 transpose(const mat4& a);
/// The inverse of any invertible matrix; empty when the matrix is singular (e.g. a zero scale).
std::optional<mat4> try_inverse(const mat4& a);
/// The inverse of any invertible matrix; throws std::domain_error when it is singular.
mat4 inverse(const mat4& a);

/// Perspective projection with a vertical field of view in degrees; maps z = near to clip -1 and
/// z = far to +1. Throws std::invalid_argument for a field of view outside (0, 180), a non-positive
/// aspect or near, or far not beyond near.
mat4 perspective_lh(float fov_y_degrees, float aspect, float near_z, float far_z);
/// Orthographic projection of the box [left, right] x [bottom, top] x [near, far] onto clip space.
/// Throws std::invalid_argument when a side has zero width.
mat4 orthographic_lh(float left, float right, float bottom, float top, float near_z, float far_z);
/// View matrix of a camera at `eye` looking at `target`, its up as close to `up` as possible;
/// the inverse of the camera's world transform (see quat::look_rotation for the degenerate cases).
mat4 look_at_lh(vec3 eye, vec3 target, vec3 up = vec3::up());

}  // namespace vx
