// Hostile console scripts through the line splitter and the command table, in-process on a headless run of
// its own for each input. Every line must get an answer; only a crash or a hang is a fault. Frames are
// rationed so that "step 36000" costs the fuzzer no more than any other line.
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/console.h"
#include "app/session.h"
#include "engine/platform/player_prefs.h"
#include "fuzz_input.h"

namespace {

/// Frames one input may step, across all its commands.
constexpr int frame_ration = 20;

struct out_of_frames : std::runtime_error {
  out_of_frames() : std::runtime_error("the fuzzer's frame ration is spent") {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  vx::player_prefs::install(vx::player_prefs::open(":memory:"));
  app::options opts;
  opts.headless = true;
  app::session run(opts, false);
  int frames = 0;
  run.add_before_frame([&frames](app::session&) {
    if (++frames > frame_ration) throw out_of_frames();
  });
  run.load_scene("demo");
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  app::run_console(run, in, out);
  return 0;
}
