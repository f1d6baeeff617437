// Vector operations too long to inline.
#include "engine/math/vec.h"

namespace vx {

namespace {

// Any unit vector perpendicular to the unit vector n, for turning away from an exact opposite.
vec3 any_perpendicular(vec3 n) {
  vec3 helper = std::fabs(n.x) < 0.9f ? vec3::right() : vec3::up();
  return normalize(cross(n, helper));
}

}  // namespace

vec3 rotate_towards(vec3 current, vec3 target, float max_radians_delta, float max_magnitude_delta) {
  float current_len = current.length();
  float target_len = target.length();
  if (current_len < 1e-6f || target_len < 1e-6f) return move_towards(current, target, max_magnitude_delta);

  vec3 from = current / current_len;
  vec3 to = target / target_len;
  float cos_angle = clamp(dot(from, to), -1.0f, 1.0f);
  if (cos_angle > 1.0f - 1e-6f) return move_towards(current, target, max_magnitude_delta);

  // Rotate inside the plane of the two directions: `side` is the unit direction at 90 degrees from
  // `from`, towards `to`.
  vec3 side = to - from * cos_angle;
  side = side.sqr_length() > 1e-12f ? normalize(side) : any_perpendicular(from);
  float full_turn = std::atan2(cross(from, to).length(), cos_angle);
  float new_len = move_towards(current_len, target_len, max_magnitude_delta);
  if (max_radians_delta >= full_turn && new_len == target_len) return target;
  float turn = std::min(max_radians_delta, full_turn);
  return (from * std::cos(turn) + side * std::sin(turn)) * new_len;
}

}  // namespace vx
