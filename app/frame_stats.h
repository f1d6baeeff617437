// `--stats`: frame-time percentiles and peak memory of a run, printed when the run ends.
#pragma once
#include <chrono>
#include <vector>

#include "engine/core/runtime.h"

namespace app {

struct options;

/// Measures the wall time from the start of one frame to the start of the next (so a frame's drawing and
/// everything the app does between steps count), and prints the percentiles when the runtime goes away.
class frame_stats final : public vx::runtime_system {
 public:
  explicit frame_stats(vx::runtime& world);
  ~frame_stats() override;
  void frame_begin() override;

 private:
  std::vector<float> frame_ms_;
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
};

/// Adds the measurement to `world` when the options ask for it.
void attach_stats(vx::runtime& world, const options& opts);

}  // namespace app
