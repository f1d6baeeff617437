// The desktop player: the game in an SDL2 window drawn with OpenGL, and its screenshot mode.
#pragma once
#include "app/options.h"

namespace app {

/// Whether SDL can open a GL 3.3 core window on a display here (tries a hidden 1x1 one).
bool window_available();

/// Plays the scene the options name in a window until it is closed, or with `--screenshot` renders the
/// given frames in a hidden window and saves the last one. Returns the exit code.
int run_window(const options& opts);

}  // namespace app
