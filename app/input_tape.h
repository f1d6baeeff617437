// Input record and replay for every mode (headless, bot, window): main reads a replay before anything
// runs, and each session installs the recorder or the replayer its options ask for.
#pragma once
#include "app/options.h"

namespace app {

class session;

/// Before the run: reads and checks `--replay`'s file and takes its start into `opts`, and checks that
/// `--record`'s file can be written. Returns 0, or the exit status after printing why (2 for a replay
/// that cannot be used, 1 for a record that cannot be written).
int prepare_input_tape(options& opts);

/// Called by the session as it is made: records or replays as `opts` says (a replay main did not read
/// is read here, and a bad one throws tape_error).
void install_input_tape(session& run, const options& opts);

/// 1 once a tape of this process failed (a record that could not be written, a replay that ended
/// differently from its record), else 0; main folds it into the exit status.
int input_tape_status();
void note_tape_failure();

}  // namespace app
