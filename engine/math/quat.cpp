// Building, reading back and blending rotations.
#include "engine/math/quat.h"

namespace vx {

namespace {

// Any unit vector perpendicular to the unit vector n; for n = forward this is up, so a half turn
// about it keeps the horizon level.
vec3 any_perpendicular(vec3 n) {
  vec3 helper = std::fabs(n.x) < 0.9f ? vec3::right() : vec3::up();
  return normalize(cross(n, helper));
}

// Rotation whose columns (images of right, up, forward) are the given orthonormal axes.
quat from_axes(vec3 r, vec3 u, vec3 f) {
  float trace = r.x + u.y + f.z;
  quat q;
  // Pick the largest of w, x, y, z to divide by, so the square root never sees a tiny number.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return normalize(q);
}

float wrap_degrees(double degrees) { return repeat(static_cast<float>(degrees), 360.0f); }

}  // namespace

quat quat::angle_axis(float degrees, vec3 axis) {
  vec3 n = normalize(axis);
  if (n == vec3::zero()) return identity();
  float half = degrees * deg2rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

quat quat::euler(vec3 degrees) {
  return angle_axis(degrees.y, vec3::up()) * angle_axis(degrees.x, vec3::right()) *
         angle_axis(degrees.z, vec3::forward());
}

quat quat::look_rotation(vec3 forward, vec3 up) {
  vec3 f = normalize(forward);
  if (f == vec3::zero()) return identity();
  vec3 r = cross(up, f);
  if (r.sqr_length() < 1e-12f) return from_to_rotation(vec3::forward(), f);
  r = normalize(r);
  return from_axes(r, cross(f, r), f);
}

quat quat::from_to_rotation(vec3 from, vec3 to) {
  // In double: near a half turn both the axis and 1 + cos are tiny and float would lose the angle.
  auto unit = [](vec3 v, double out[3]) {
    double len = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    if (len < 1e-20) return false;
    out[0] = v.x / len;
    out[1] = v.y / len;
    out[2] = v.z / len;
    return true;
  };
  double a[3], b[3];
  if (!unit(from, a) || !unit(to, b)) return identity();
  double w = 1.0 + (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
  if (w < 1e-12) return angle_axis(180.0f, any_perpendicular(normalize(from)));
  double cx = a[1] * b[2] - a[2] * b[1], cy = a[2] * b[0] - a[0] * b[2], cz = a[0] * b[1] - a[1] * b[0];
  double len = std::sqrt(cx * cx + cy * cy + cz * cz + w * w);
  return {static_cast<float>(cx / len), static_cast<float>(cy / len), static_cast<float>(cz / len),
          static_cast<float>(w / len)};
}

quat normalize(quat q) {
  float len = std::sqrt(dot(q, q));
  if (len < 1e-6f) return quat::identity();
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

vec3 euler_angles(quat q) {
  // Read the needed rotation-matrix entries in double so that angles near the poles stay exact.
  double x = q.x, y = q.y, z = q.z, w = q.w;
  double len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < 1e-12) return vec3::zero();
  x /= len;
  y /= len;
  z /= len;
  w /= len;
  double m00 = 1 - 2 * (y * y + z * z), m02 = 2 * (x * z + w * y);
  double m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z), m12 = 2 * (y * z - w * x);
  double m20 = 2 * (x * z - w * y), m22 = 1 - 2 * (x * x + y * y);

  constexpr double to_deg = 180.0 / 3.14159265358979323846;
  double sin_x = -m12;
  double cos_x = std::hypot(m10, m11);
  if (cos_x > 1e-6) {
    return {wrap_degrees(std::atan2(sin_x, cos_x) * to_deg), wrap_degrees(std::atan2(m02, m22) * to_deg),
            wrap_degrees(std::atan2(m10, m11) * to_deg)};
  }
  // Looking straight up or down: y and z turn about the same axis, so fold the whole turn into y.
  return {wrap_degrees(sin_x > 0 ? 90.0 : -90.0), wrap_degrees(std::atan2(-m20, m00) * to_deg), 0.0f};
}

float angle(quat a, quat b) {
  // atan2 of the relative turn's sine and cosine halves stays accurate for tiny angles, unlike acos.
  quat rel = inverse(normalize(a)) * normalize(b);
  float sin_half = vec3{rel.x, rel.y, rel.z}.length();
  return 2.0f * std::atan2(sin_half, std::fabs(rel.w)) * rad2deg;
}

quat slerp_unclamped(quat a, quat b, float t) {
  float d = dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa, wb;
  if (d > 0.9995f) {
    // Nearly the same rotation: sin(theta) is too small to divide by, and a straight blend is exact enough.
    wa = 1.0f - t;
    wb = t;
  } else {
    float theta = std::acos(d);
    float sin_theta = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / sin_theta;
    wb = std::sin(t * theta) / sin_theta;
  }
  return normalize(quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

quat slerp(quat a, quat b, float t) { return slerp_unclamped(a, b, clamp01(t)); }

quat lerp(quat a, quat b, float t) {
  t = clamp01(t);
  float sb = dot(a, b) < 0.0f ? -t : t;
  float sa = 1.0f - t;
  return normalize(quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb});
}

quat rotate_towards(quat from, quat to, float max_degrees_delta) {
  float full = angle(from, to);
  if (full == 0.0f || max_degrees_delta >= full) return to;
  return slerp_unclamped(from, to, max_degrees_delta / full);
}

}  // namespace vx
