/*
 * Runs the game without a window, either letting the bot play levels or stepping a fixed number of
 * frames, and turns the result or a failed load into the exit code.
 */
#include "app/headless.h"

#include <cstdio>

#include "app/autoplay.h"
#include "app/session.h"
#include "engine/content/content_error.h"

namespace app {

int run_headless(const options& opts) {
  try {
    session run(opts, false);
    if (!run.load_start(opts)) return 3;
    if (opts.autoplay) {
      // An explicit last level wins, then the starting level, so a lone level 3 ends at 3; with
      // neither it is 1.
      const int last = opts.last_level.value_or(opts.level.value_or(1));
      for (const autoplay_outcome& outcome : play_levels(run, last, autoplay_frame_limit(opts)))
        std::printf("%s\n", to_json(outcome).dump().c_str());
    } else {
      for (int i = 0; i < opts.frames; ++i) run.step();
      if (!opts.replay) std::printf("%s\n", run.summary().dump().c_str());  // a replay prints its own
    }
    return run.exit_status();
  } catch (const vx::content_error& e) {
    std::fprintf(stderr, "vantorix: cannot read the build's scenes: %s\n", e.what());
    return 3;
  }
}

}  // namespace app
