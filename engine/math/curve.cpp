// Hermite evaluation of animation curves.
#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace vx {

namespace {

// Infinite tangents pass unchecked because they mark stepped keys.
void check_key(const curve_key& key, const std::string& which) {
  if (!std::isfinite(key.time) || !std::isfinite(key.value))
    throw std::invalid_argument("anim_curve: " + which + " has a non-finite " +
                                (std::isfinite(key.time) ? "value" : "time"));
}

// Cubic Hermite between two keys; tangents are slopes, so they are scaled by the segment length.
float hermite(const curve_key& a, const curve_key& b, float t) {
  // With a at (0, 0), b at (1, 10) and flat tangents, t = 0.25 gives h01 = 0.15625 and so a value
  // of 1.5625.
  float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  float m0 = a.out_tangent, m1 = b.in_tangent;
  if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;  // stepped key
  float s = (t - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * span * m0 + h01 * b.value + h11 * span * m1;
}

}  // namespace

anim_curve::anim_curve(std::vector<curve_key> keys) : keys_(std::move(keys)) {
  // Runs before the sort so that the index in the error message matches the caller's order.
  for (std::size_t i = 0; i < keys_.size(); ++i) check_key(keys_[i], "key " + std::to_string(i));
  std::stable_sort(keys_.begin(), keys_.end(), [](const curve_key& a, const curve_key& b) { return a.time < b.time; });
}

anim_curve anim_curve::linear(float t0, float v0, float t1, float v1) {
  // Equal times take slope 0 instead of dividing by zero; the curve is then v0 up to and at t0,
  // and v1 after it.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return anim_curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

anim_curve anim_curve::constant(float t0, float t1, float value) {
  return anim_curve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

anim_curve anim_curve::ease_in_out(float t0, float v0, float t1, float v1) {
  return anim_curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float anim_curve::evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  // Together with the next test this leaves t strictly between the first and last key, so the
  // search below finds a key that has a predecessor. Where interior keys share a time, the last of
  // them supplies the value at that time.
  if (!(t > keys_.front().time)) return keys_.front().value;  // also catches a NaN time
  if (t >= keys_.back().time) return keys_.back().value;
  // First key strictly after t; the one before it starts the segment holding t.
  auto next =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float time, const curve_key& k) { return time < k.time; });
  return hermite(*(next - 1), *next, t);
}

void anim_curve::add_key(curve_key key) {
  // Checked before the insert, so a rejected key leaves the curve unchanged.
  check_key(key, "the added key");
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float time, const curve_key& k) { return time < k.time; });
  keys_.insert(at, key);
}

}  // namespace vx
