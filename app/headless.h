// Runs without a window: a scene stepped for a number of frames, or the bot playing a mission level.
#pragma once
#include "app/options.h"

namespace app {

/// `vantorix --headless`: loads the scene or level, steps the frames and prints the run's summary line;
/// with `--autoplay` the bot plays the level instead and its outcome line is printed.
int run_headless(const options& opts);

}  // namespace app
