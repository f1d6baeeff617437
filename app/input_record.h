// --record: writes what reached the engine's input, frame by frame, and how the run ended, as an input tape.
#pragma once
#include <string>

#include "app/tape_format.h"

namespace app {

class session;

/// Records the run of `run` into the file at `path`, starting as `start` says (its level or scene and
/// seed; the screen size is taken when the first frame steps). The end line is written when the session
/// ends; a write that fails is reported on standard error and fails the process (input_tape_status).
void install_recorder(session& run, const std::string& path, const input_tape& start);

}  // namespace app
