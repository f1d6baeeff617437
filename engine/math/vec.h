// Small value vectors: vec2 for screen and UI, vec3 for world space, vec4 for colours and homogeneous maths.
#pragma once
#include <cmath>

#include "engine/math/scalar.h"

namespace vx {

struct vec2 {
  float x = 0, y = 0;
  constexpr vec2() = default;
  constexpr vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr vec2 operator+(vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr vec2 operator-(vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr vec2 operator-() const { return {-x, -y}; }
  constexpr vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr vec2& operator+=(vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr vec2& operator-=(vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr bool operator==(const vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

/// Scalar times vector, either way round.
constexpr vec2 operator*(float s, vec2 v) { return v * s; }
/// Dot product.
constexpr float dot(vec2 a, vec2 b) { return a.x * b.x + a.y * b.y; }
/// Straight-line distance between two points.
inline float distance(vec2 a, vec2 b) { return (a - b).length(); }
/// Unit vector in the same direction; the zero vector stays zero.
inline vec2 normalize(vec2 v) {
  float len = v.length();
  return len > 1e-5f ? v / len : vec2{};
}
/// Blend from a to b with t clamped to [0, 1].
constexpr vec2 lerp(vec2 a, vec2 b, float t) { return a + (b - a) * clamp01(t); }

struct vec3 {
  float x = 0, y = 0, z = 0;
  constexpr vec3() = default;
  constexpr vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr vec3 operator+(vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr vec3 operator-(vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr vec3 operator-() const { return {-x, -y, -z}; }
  constexpr vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr vec3& operator+=(vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr vec3& operator-=(vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr vec3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  constexpr bool operator==(const vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqr_length() const { return x * x + y * y + z * z; }

  static constexpr vec3 zero() { return {0, 0, 0}; }
  static constexpr vec3 one() { return {1, 1, 1}; }
  static constexpr vec3 up() { return {0, 1, 0}; }
  static constexpr vec3 down() { return {0, -1, 0}; }
  static constexpr vec3 forward() { return {0, 0, 1}; }
  static constexpr vec3 back() { return {0, 0, -1}; }
  static constexpr vec3 right() { return {1, 0, 0}; }
  static constexpr vec3 left() { return {-1, 0, 0}; }
};

constexpr vec3 operator*(float s, vec3 v) { return v * s; }
constexpr float dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr vec3 cross(vec3 a, vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
/// Component-wise product, as used for scales.
constexpr vec3 scale(vec3 a, vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(vec3 a, vec3 b) { return (a - b).length(); }
/// Unit vector in the same direction; the zero vector stays zero.
inline vec3 normalize(vec3 v) {
  float len = v.length();
  return len > 1e-5f ? v / len : vec3{};
}

/// Blend from a to b; t outside [0, 1] extrapolates past the ends.
constexpr vec3 lerp_unclamped(vec3 a, vec3 b, float t) { return a + (b - a) * t; }
/// Blend from a to b with t clamped to [0, 1].
constexpr vec3 lerp(vec3 a, vec3 b, float t) { return lerp_unclamped(a, b, clamp01(t)); }
/// Steps current towards target by at most max_delta in a straight line, landing exactly on target.
inline vec3 move_towards(vec3 current, vec3 target, float max_delta) {
  vec3 diff = target - current;
  float len = diff.length();
  if (len <= max_delta || len == 0.0f) return target;
  return current + diff * (max_delta / len);
}
/// Unsigned angle between two directions in degrees, 0..180; 0 when either is zero.
inline float angle(vec3 a, vec3 b) {
  // atan2 of sine and cosine stays accurate for tiny and near-opposite angles, unlike acos.
  return std::atan2(cross(a, b).length(), dot(a, b)) * rad2deg;
}
/// v shortened to at most max_length, direction kept.
inline vec3 clamp_magnitude(vec3 v, float max_length) {
  float sqr = v.sqr_length();
  if (sqr <= max_length * max_length) return v;
  return v * (max_length / std::sqrt(sqr));
}
/// The part of v along `onto`; zero when `onto` is zero.
inline vec3 project(vec3 v, vec3 onto) {
  float sqr = onto.sqr_length();
  return sqr > 1e-12f ? onto * (dot(v, onto) / sqr) : vec3{};
}
/// The part of v lying in the plane with the given normal (which need not be unit length).
inline vec3 project_on_plane(vec3 v, vec3 plane_normal) { return v - project(v, plane_normal); }
/// Mirrors a direction off a surface; `normal` must be unit length.
constexpr vec3 reflect(vec3 direction, vec3 normal) { return direction - normal * (2.0f * dot(direction, normal)); }
/// Turns current towards target by at most max_radians_delta and changes its length towards
/// target's by at most max_magnitude_delta; for aiming arcs rather than straight-line motion.
vec3 rotate_towards(vec3 current, vec3 target, float max_radians_delta, float max_magnitude_delta);

struct vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr vec4() = default;
  constexpr vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr vec4 operator+(vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr vec4 operator-(vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr bool operator==(const vec4&) const = default;
};

/// Linear RGBA colour with components in 0..1.
struct color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr color() = default;
  constexpr color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const color&) const = default;
  static constexpr color white() { return {1, 1, 1, 1}; }
  static constexpr color black() { return {0, 0, 0, 1}; }
  static constexpr color clear() { return {0, 0, 0, 0}; }
};

/// Blend from a to b per channel with t clamped to [0, 1], for fades.
constexpr color lerp(color a, color b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace vx
