// `--stats`: frame-time percentiles and peak memory of a run, printed when the run ends. Memory is split as
// the kernel accounts it: private (anonymous) pages are ours to shrink, mapped file pages are shared code
// and data (the GL driver's libraries among them) that the system can drop and reload.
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
  /// Reads the process's present private and mapped resident memory and keeps their peaks.
  void sample_memory();

  std::vector<float> frame_ms_;
  double peak_private_mb_ = 0;
  double peak_mapped_mb_ = 0;
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
};

/// Adds the measurement to `world` when the options ask for it.
void attach_stats(vx::runtime& world, const options& opts);

}  // namespace app
