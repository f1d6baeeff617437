// Unit quaternions for rotations in the left-handed, y-up, z-forward world; angles are in degrees.
// Positive turns: about y takes forward towards right, about x takes forward towards down, about z
// takes right towards up. Euler angles apply z first, then x, then y.
#pragma once
#include "engine/math/vec.h"

namespace vx {

struct quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr quat() = default;
  constexpr quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr quat identity() { return {0, 0, 0, 1}; }
  /// Rotation of `degrees` about `axis` (any length; a zero axis gives identity).
  static quat angle_axis(float degrees, vec3 axis);
  /// Rotation from Euler angles in degrees: z about forward first, then x about right, then y about up.
  static quat euler(vec3 degrees);
  /// Same as euler({x, y, z}).
  static quat euler(float x, float y, float z) { return euler(vec3{x, y, z}); }
  /// Rotation whose forward is `forward` and whose up is as close to `up` as possible; a zero
  /// forward gives identity, and an up parallel to forward falls back to the shortest turn.
  static quat look_rotation(vec3 forward, vec3 up = vec3::up());
  /// Shortest rotation that turns direction `from` onto direction `to`.
  static quat from_to_rotation(vec3 from, vec3 to);
  constexpr bool operator==(const quat&) const = default;

  /// Hamilton product: (a * b) applies b first, then a.
  constexpr quat operator*(quat b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
            w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  /// Rotates a vector.
  constexpr vec3 operator*(vec3 v) const {
    vec3 u{x, y, z};
    vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
  }

  /// Where this rotation takes forward (0, 0, 1).
  constexpr vec3 forward() const { return *this * vec3::forward(); }
  /// Where this rotation takes right (1, 0, 0).
  constexpr vec3 right() const { return *this * vec3::right(); }
  /// Where this rotation takes up (0, 1, 0).
  constexpr vec3 up() const { return *this * vec3::up(); }
};

/// Inverse of a unit quaternion.
constexpr quat inverse(quat q) { return {-q.x, -q.y, -q.z, q.w}; }
constexpr float dot(quat a, quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

/// Unit-length copy; a (near) zero quaternion becomes identity.
quat normalize(quat q);
/// Euler angles (x, y, z) in degrees, each in [0, 360), that euler() turns back into q. At x = 90
/// or 270 only y - z or y + z is defined, so z is reported as 0 there.
vec3 euler_angles(quat q);
/// Angle in degrees, 0..180, of the turn between two rotations.
float angle(quat a, quat b);
/// Spherical blend along the shorter arc with t clamped to [0, 1]; constant turning speed.
quat slerp(quat a, quat b, float t);
/// Spherical blend along the shorter arc; t outside [0, 1] keeps turning past the ends.
quat slerp_unclamped(quat a, quat b, float t);
/// Normalized linear blend along the shorter arc with t clamped to [0, 1]; cheaper than slerp,
/// speed not constant.
quat lerp(quat a, quat b, float t);
/// Turns `from` towards `to` by at most max_degrees_delta, landing exactly on `to`.
quat rotate_towards(quat from, quat to, float max_degrees_delta);

}  // namespace vx
