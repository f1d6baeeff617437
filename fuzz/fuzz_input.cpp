#include "fuzz_input.h"

#include "engine/core/log.h"

namespace fuzz {
namespace {

// A capture installs itself as the newest sink; this one keeps nothing, so memory stays flat.
class forgetting_capture final : public vx::log_capture {
 public:
  void write(vx::log_level, std::string_view) override {}
};

}  // namespace

void quiet_log() {
  static forgetting_capture* sink = new forgetting_capture;  // lives as long as the process
  (void)sink;
}

kind_and_text split_kind(const uint8_t* data, size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  const size_t end = all.find('\n');
  if (end == std::string_view::npos) return {all, {}};
  return {all.substr(0, end), all.substr(end + 1)};
}

}  // namespace fuzz
