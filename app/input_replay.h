// --replay: feeds a recorded run's input back at the frames it was applied in, steps the recorded frame
// lengths, stops after the recorded frame count and checks the run ends as the record did.
#pragma once
#include <memory>
#include <string>

#include "app/options.h"
#include "app/tape_format.h"

namespace app {

class session;

/// Takes the level or scene, the seed and the frame count from the tape into `opts`. False, with `error`
/// naming both, when the command line says otherwise.
bool adopt_tape(options& opts, const input_tape& tape, std::string& error);

/// Plays `tape` into `run`: live input is left out, and after the last recorded frame the run's summary
/// is printed on one line and compared with the recorded one (a difference, or a run that stops early,
/// is reported on standard error and fails the process through input_tape_status), and the game is asked
/// to quit so a window closes.
void install_replayer(session& run, std::shared_ptr<const input_tape> tape, const std::string& path);

}  // namespace app
