// The automation console, `vantorix --script FILE`: one command a line (load a scene or level, step frames,
// tap, touch, drag and press keys, read and write fields, prefs and messages), each answered by one JSON line.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>

#include "app/options.h"

namespace app {

class session;

/// What a console in a window adds: saving the picture on show, and noticing that the window was closed.
struct console_window {
  /// Saves the last drawn frame as a PNG and tells its size; throws std::runtime_error when it cannot.
  std::function<void(const std::string& file, int& width, int& height)> screenshot;
  /// False once the player closed the window (the script then ends).
  std::function<bool()> open;
};

/// Runs every command of `in` on `run`, writing one JSON answer line each to `out`. Returns the exit status:
/// 1 when any command failed, else 0.
int run_console(session& run, std::istream& in, std::ostream& out, const console_window* window = nullptr);

/// Runs `opts.script` ("-" for standard input) on `run`, after loading the level or scene the options
/// name, if any. Returns the exit status (3 when the script or the start cannot be read).
int run_script(session& run, const options& opts, const console_window* window = nullptr);

/// `vantorix --script FILE` without a window.
int run_script_headless(const options& opts);

}  // namespace app
