// Scalar helpers for gameplay maths: clamping, blending, angle wrapping and tolerant comparison.
#pragma once
#include <algorithm>
#include <cmath>

namespace vx {

/// Pi as a float.
inline constexpr float pi = 3.14159265358979323846f;
/// Multiply degrees by this to get radians.
inline constexpr float deg2rad = pi / 180.0f;
/// Multiply radians by this to get degrees.
inline constexpr float rad2deg = 180.0f / pi;

/// `value` limited to [lo, hi].
constexpr float clamp(float value, float lo, float hi) { return value < lo ? lo : (value > hi ? hi : value); }
/// `value` limited to [lo, hi], for whole numbers.
constexpr int clamp(int value, int lo, int hi) { return value < lo ? lo : (value > hi ? hi : value); }
/// `value` limited to [0, 1].
constexpr float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }

/// Blend from a to b; t outside [0, 1] extrapolates past the ends.
constexpr float lerp_unclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Blend from a to b with t clamped to [0, 1].
constexpr float lerp(float a, float b, float t) { return lerp_unclamped(a, b, clamp01(t)); }
/// Where `value` lies between a and b, as a fraction clamped to [0, 1]; 0 when a == b.
constexpr float inverse_lerp(float a, float b, float value) { return a != b ? clamp01((value - a) / (b - a)) : 0.0f; }

/// 1 for zero and positive values, -1 for negative ones (zero counts as positive, so a
/// direction derived from it is never null).
constexpr float sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

/// Steps current towards target by at most max_delta, landing exactly on target.
/// A negative max_delta moves away.
constexpr float move_towards(float current, float target, float max_delta) {
  float diff = target - current;
  if ((diff < 0 ? -diff : diff) <= max_delta) return target;
  return current + sign(diff) * max_delta;
}

/// Wraps t into [0, length); length must be positive (0 is returned otherwise).
inline float repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  float r = t - std::floor(t / length) * length;
  // Rounding can land a value just below zero on `length` itself; that is the wrapped zero.
  if (r >= length || r < 0.0f) r = 0.0f;
  return r + 0.0f;  // turns -0 into +0
}

/// Bounces t back and forth between 0 and length.
inline float ping_pong(float t, float length) {
  float r = repeat(t, length * 2.0f);
  return length - std::fabs(r - length);
}

/// Shortest signed turn from `current` to `target` in degrees, in (-180, 180].
inline float delta_angle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

/// Blends between two angles in degrees along the shorter way round; t is clamped to [0, 1].
inline float lerp_angle(float a, float b, float t) { return a + delta_angle(a, b) * clamp01(t); }

/// Turns `current` towards `target` (degrees) by at most max_delta along the shorter way round.
inline float move_towards_angle(float current, float target, float max_delta) {
  float d = delta_angle(current, target);
  if (-max_delta < d && d < max_delta) return target;
  return move_towards(current, current + d, max_delta);
}

/// True when a and b differ by no more than `tolerance`, scaled up for magnitudes above 1
/// so that large values compare relative to their size.
inline bool approximately(float a, float b, float tolerance = 1e-5f) {
  float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= tolerance * scale;
}

}  // namespace vx
