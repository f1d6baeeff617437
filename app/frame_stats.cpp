#include "app/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/options.h"

namespace app {
namespace {

float percentile(std::vector<float> sorted, float p) {
  if (sorted.empty()) return 0;
  size_t rank = static_cast<size_t>(std::ceil(p / 100.0f * static_cast<float>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double peak_resident_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

}  // namespace

frame_stats::frame_stats(vx::runtime&) { frame_ms_.reserve(1 << 14); }

void frame_stats::frame_begin() {
  auto now = std::chrono::steady_clock::now();
  if (started_) frame_ms_.push_back(std::chrono::duration<float, std::milli>(now - last_).count());
  started_ = true;
  last_ = now;
}

// Printed on standard error so that standard output keeps its one JSON line.
frame_stats::~frame_stats() {
  std::vector<float> sorted = frame_ms_;
  std::sort(sorted.begin(), sorted.end());
  std::fprintf(stderr,
               "vantorix stats: {\"frames\":%zu,\"frame_ms\":{\"p50\":%.3f,\"p95\":%.3f,\"p99\":%.3f,\"max\":%.3f},"
               "\"peak_rss_mb\":%.1f}\n",
               sorted.size(), percentile(sorted, 50), percentile(sorted, 95), percentile(sorted, 99),
               sorted.empty() ? 0.0f : sorted.back(), peak_resident_mb());
}

void attach_stats(vx::runtime& world, const options& opts) {
  if (opts.stats) world.service<frame_stats>();
}

}  // namespace app
