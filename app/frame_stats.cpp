/*
 * Collects the time between successive frame starts and the highest memory readings, then reports
 * them as one line when the object is destroyed. frame_begin closes one interval and opens the
 * next, and now and then also reads the process status. The destructor takes a last reading, sorts
 * a copy of the times and picks the percentiles from it.
 */
#include "app/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "app/options.h"

namespace app {
namespace {

// Nearest-rank percentile; the input must already be ascending. For 10 samples p95 gives ceil(9.5)
// = 10, so index 9, and the clamp keeps a rank of 0 from wrapping below the first element.
float percentile(std::vector<float> sorted, float p) {
  if (sorted.empty()) return 0;
  size_t rank = static_cast<size_t>(std::ceil(p / 100.0f * static_cast<float>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

/// Memory is read this often, in frames: /proc is cheap to read but not free.
constexpr size_t memory_sample_frames = 30;

// One "Name:   1234 kB" line of /proc/self/status, in megabytes; 0 when the line is not there.
double status_mb(const std::string& status, std::string_view name) {
  const size_t at = status.find(std::string(name) + ":");
  if (at == std::string::npos) return 0;
  return std::strtod(status.c_str() + at + name.size() + 1, nullptr) / 1024.0;
}

std::string read_status() {
  std::ifstream in("/proc/self/status");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
  // The first call has no earlier start to measure from, so N calls record N - 1 times.
  if (started_) frame_ms_.push_back(std::chrono::duration<float, std::milli>(now - last_).count());
  if (frame_ms_.size() % memory_sample_frames == 0) sample_memory();
  started_ = true;
  last_ = now;
}

void frame_stats::sample_memory() {
  const std::string status = read_status();
  peak_private_mb_ = std::max(peak_private_mb_, status_mb(status, "RssAnon"));
  // Both parts come from one reading, so this is the peak of their sum, not the sum of separate
  // peaks.
  peak_mapped_mb_ = std::max(peak_mapped_mb_, status_mb(status, "RssFile") + status_mb(status, "RssShmem"));
}

// Printed on standard error so that standard output keeps its one JSON line.
frame_stats::~frame_stats() {
  // Catches growth since the last periodic sample.
  sample_memory();
  std::vector<float> sorted = frame_ms_;
  std::sort(sorted.begin(), sorted.end());
  std::fprintf(stderr,
               "vantorix stats: {\"frames\":%zu,\"frame_ms\":{\"p50\":%.3f,\"p95\":%.3f,\"p99\":%.3f,\"max\":%.3f},"
               "\"peak_rss_mb\":%.1f,\"peak_private_mb\":%.1f,\"peak_mapped_mb\":%.1f}\n",
               sorted.size(), percentile(sorted, 50), percentile(sorted, 95), percentile(sorted, 99),
               sorted.empty() ? 0.0f : sorted.back(), peak_resident_mb(), peak_private_mb_, peak_mapped_mb_);
}

void attach_stats(vx::runtime& world, const options& opts) {
  if (opts.stats) world.service<frame_stats>();
}

}  // namespace app
