// Game time, real time, time scale and the fixed-step accumulator of one runtime.
#pragma once
#include <algorithm>
#include <cstdint>

namespace vx {

class clock {
 public:
  /// Longest frame the simulation accepts; longer frames are clipped.
  static constexpr float max_delta = 1.0f / 3.0f;

  /// Game time; inside a fixed step, the time of that step (as physics sees it).
  float time() const { return static_cast<float>(precise_time()); }
  double precise_time() const { return in_fixed_step_ ? fixed_time_ : game_time_; }
  float delta_time() const { return in_fixed_step_ ? fixed_delta_ : delta_; }
  float unscaled_delta_time() const { return unscaled_delta_; }
  float fixed_delta_time() const { return fixed_delta_; }
  void set_fixed_delta_time(float dt) { fixed_delta_ = std::max(dt, 1e-4f); }
  float time_scale() const { return time_scale_; }
  void set_time_scale(float s) { time_scale_ = std::max(s, 0.0f); }
  float real_time() const { return static_cast<float>(real_time_); }
  double precise_real_time() const { return real_time_; }
  uint64_t frame_count() const { return frame_; }

  /// Phase 1 of a frame: advances the clocks and feeds the fixed-step accumulator.
  void advance(float unscaled) {
    unscaled_delta_ = std::clamp(unscaled, 0.0f, max_delta);
    delta_ = unscaled_delta_ * time_scale_;
    game_time_ += delta_;
    real_time_ += unscaled_delta_;
    ++frame_;
    accumulator_ = std::min(accumulator_ + delta_, static_cast<double>(max_delta));
  }
  /// Takes one fixed step from the accumulator if it holds one.
  bool take_fixed_step() {
    if (accumulator_ + 1e-9 < fixed_delta_) return false;
    accumulator_ -= fixed_delta_;
    fixed_time_ += fixed_delta_;
    return true;
  }
  void set_in_fixed_step(bool on) { in_fixed_step_ = on; }

 private:
  double game_time_ = 0;
  double fixed_time_ = 0;
  double real_time_ = 0;
  double accumulator_ = 0;
  float delta_ = 0;
  float unscaled_delta_ = 0;
  float fixed_delta_ = 0.02f;
  float time_scale_ = 1;
  uint64_t frame_ = 0;
  bool in_fixed_step_ = false;
};

}  // namespace vx
