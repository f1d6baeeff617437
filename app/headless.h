// Running a scene without a window: load it, step it at a fixed frame time, report what happened.
#pragma once
#include "app/options.h"

namespace app {

/// Runs the headless session the options describe and prints its one-line JSON summary. Returns the exit code.
int run_headless(const options& opts);

}  // namespace app
