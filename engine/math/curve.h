// Animation curves: keyed values over time with Hermite tangents, for tweened UI, recoil and sway.
#pragma once
#include <vector>

namespace vx {

/// One key of a curve. Tangents are slopes (value per unit of time) on each side of the key; an
/// infinite out tangent (or the next key's infinite in tangent) holds the value until the next key.
struct curve_key {
  float time = 0;
  float value = 0;
  float in_tangent = 0;
  float out_tangent = 0;
};

/// A value that changes over time through keys kept sorted by time. Outside the keys the curve
/// holds its first or last value; an empty curve evaluates to 0.
class anim_curve {
 public:
  /// An empty curve.
  anim_curve() = default;
  /// A curve through the given keys in any order (equal times keep their order and make a jump).
  /// Throws std::invalid_argument naming the key whose time or value is not finite.
  explicit anim_curve(std::vector<curve_key> keys);

  /// A straight line from (t0, v0) to (t1, v1).
  static anim_curve linear(float t0, float v0, float t1, float v1);
  /// A flat curve at `value` between t0 and t1.
  static anim_curve constant(float t0, float t1, float value);
  /// An S-curve from (t0, v0) to (t1, v1) that starts and ends at rest.
  static anim_curve ease_in_out(float t0, float v0, float t1, float v1);

  /// The curve's value at time t.
  float evaluate(float t) const;
  /// Adds a key at its place in time, after any keys with the same time; throws like the constructor.
  void add_key(curve_key key);
  /// The keys in time order.
  const std::vector<curve_key>& keys() const { return keys_; }
  /// Time of the first and last key (0 for an empty curve).
  float start_time() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float end_time() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<curve_key> keys_;
};

}  // namespace vx
