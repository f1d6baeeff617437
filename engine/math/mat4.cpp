// Matrix products, inversion and camera projections.
#include "engine/math/mat4.h"

#include <stdexcept>
#include <string>

namespace vx {

mat4 operator*(const mat4& a, const mat4& b) {
  mat4 r;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
      r(row, col) = sum;
    }
  }
  return r;
}

vec4 operator*(const mat4& a, vec4 v) {
  auto row = [&](int i) { return a(i, 0) * v.x + a(i, 1) * v.y + a(i, 2) * v.z + a(i, 3) * v.w; };
  return {row(0), row(1), row(2), row(3)};
}

vec3 multiply_point(const mat4& a, vec3 p) {
  vec4 r = a * vec4{p.x, p.y, p.z, 1.0f};
  // A w of 0 has no finite projected point, so the coordinates come back undivided.
  if (r.w != 1.0f && r.w != 0.0f) return {r.x / r.w, r.y / r.w, r.z / r.w};
  return {r.x, r.y, r.z};
}

vec3 multiply_direction(const mat4& a, vec3 d) {
  // With w = 0 the translation column drops out; the resulting w is ignored, so no perspective
  // divide happens.
  vec4 r = a * vec4{d.x, d.y, d.z, 0.0f};
  return {r.x, r.y, r.z};
}

mat4 trs(vec3 position, quat rotation, vec3 scale) {
  // Each column is the image of one local axis, so scaling whole columns applies the scale before
  // the rotation. The bottom row keeps the identity's 0, 0, 0, 1.
  vec3 axes[3] = {rotation.right() * scale.x, rotation.up() * scale.y, rotation.forward() * scale.z};
  mat4 r;
  for (int col = 0; col < 3; ++col) {
    r(0, col) = axes[col].x;
    r(1, col) = axes[col].y;
    r(2, col) = axes[col].z;
  }
  r(0, 3) = position.x;
  r(1, 3) = position.y;
  r(2, 3) = position.z;
  return r;
}

mat4 transpose(const mat4& a) {
  mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(row, col) = a(col, row);
  return r;
}

std::optional<mat4> try_inverse(const mat4& m) {
  // Cofactors built from the 2x2 minors of the top two and bottom two rows; double keeps
  // nearly singular camera matrices usable.
  auto a = [&](int row, int col) { return static_cast<double>(m(row, col)); };
  double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  // Each top-row minor is paired with the bottom-row minor of the other two columns: s0 covers
  // columns 0 and 1, c5 columns 2 and 3.
  double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // Only an exact zero or a non-finite determinant is refused. A size threshold would reject valid
  // small scales: a uniform 0.001 already gives about 1e-9.
  if (det == 0.0 || !std::isfinite(det)) return std::nullopt;

  // This is the adjugate, the cofactor matrix already transposed, so the loop below divides it by
  // the determinant without swapping indices.
  double adj[4][4] = {
      {a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3, -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3,
       a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3, -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3},
      {-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1, a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1,
       -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1, a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1},
      {a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0, -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0,
       a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0, -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0},
      {-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0, a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0,
       -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0, a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0},
  };
  mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(row, col) = static_cast<float>(adj[row][col] / det);
  return r;
}

mat4 inverse(const mat4& a) {
  std::optional<mat4> r = try_inverse(a);
  if (!r) throw std::domain_error("mat4 inverse: the matrix is singular (determinant 0), e.g. it has a zero scale");
  return *r;
}

mat4 perspective_lh(float fov_y_degrees, float aspect, float near_z, float far_z) {
  // The checks are written as negated ranges so that NaN, which fails every comparison, is
  // rejected too.
  if (!(fov_y_degrees > 0.0f && fov_y_degrees < 180.0f))
    throw std::invalid_argument("perspective_lh: field of view must lie in (0, 180) degrees, got " +
                                std::to_string(fov_y_degrees));
  if (!(aspect > 0.0f))
    throw std::invalid_argument("perspective_lh: aspect must be positive, got " + std::to_string(aspect));
  if (!(near_z > 0.0f && far_z > near_z))
    throw std::invalid_argument("perspective_lh: need 0 < near < far, got near " + std::to_string(near_z) + ", far " +
                                std::to_string(far_z));
  // Half the view height at distance 1 is tan(fov / 2), so 90 degrees gives f = 1 and a wider view
  // gives a smaller f.
  float f = 1.0f / std::tan(fov_y_degrees * deg2rad * 0.5f);
  float depth = far_z - near_z;
  mat4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // With near 1 and far 3 these two entries are 2 and -3. View z = 1 gives -1 / 1 = -1 and z = 3
  // gives 3 / 3 = 1 after the divide by w.
  r(2, 2) = (far_z + near_z) / depth;
  r(2, 3) = -2.0f * far_z * near_z / depth;
  r(3, 2) = 1.0f;  // clip w = view z: the camera looks down +z
  // The matrix starts as identity, so this 1 must be cleared or clip w would be z + 1.
  r(3, 3) = 0.0f;
  return r;
}

mat4 orthographic_lh(float left, float right, float bottom, float top, float near_z, float far_z) {
  // Only equal sides are refused, since they would divide by zero; reversed sides are accepted and
  // mirror that axis.
  if (left == right || bottom == top || near_z == far_z)
    throw std::invalid_argument("orthographic_lh: the view box needs non-zero width, height and depth");
  mat4 r;
  // For left 0 and right 800 the scale is 0.0025 and the offset -1, so x = 0 lands on -1 and x =
  // 800 on 1. The bottom row stays that of the identity, which keeps w at 1.
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (far_z - near_z);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(far_z + near_z) / (far_z - near_z);
  return r;
}

mat4 look_at_lh(vec3 eye, vec3 target, vec3 up) {
  // When eye equals target the direction is zero and the rotation is identity, leaving a view that
  // only translates.
  quat rotation = quat::look_rotation(target - eye, up);
  vec3 axes[3] = {rotation.right(), rotation.up(), rotation.forward()};
  // The inverse of a rotation plus translation: transposed rotation, translation pulled back through it.
  mat4 r;
  for (int row = 0; row < 3; ++row) {
    r(row, 0) = axes[row].x;
    r(row, 1) = axes[row].y;
    r(row, 2) = axes[row].z;
    // Measures the eye along each camera axis and negates it, so the eye itself maps to the
    // origin.
    r(row, 3) = -dot(axes[row], eye);
  }
  return r;
}

}  // namespace vx
