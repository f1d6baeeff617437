/*
 * Connects the record and replay options to a run in two steps: files are checked before anything
 * starts, then each session gets its hooks. A count shared by the whole process gathers failures
 * from recorders and replayers, so one failed tape among several sessions still shows in the exit
 * status.
 */
#include "app/input_tape.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "app/input_record.h"
#include "app/input_replay.h"
#include "app/session.h"
#include "engine/platform/application.h"
#include "game/profile/vocabulary.h"

namespace app {
namespace {

int failed_tapes = 0;

}  // namespace

int prepare_input_tape(options& opts) {
  if (opts.replay) {
    try {
      auto tape = std::make_shared<input_tape>(read_tape(*opts.replay));
      std::string error;
      if (!adopt_tape(opts, *tape, error)) {
        std::fprintf(stderr, "vantorix: %s\n", error.c_str());
        return 2;
      }
      opts.replay_tape = std::move(tape);
    } catch (const tape_error& e) {
      std::fprintf(stderr, "vantorix: %s\n", e.what());
      return 2;
    }
  }
  if (opts.record) {
    // Append mode creates a missing file but keeps the contents of an existing one; the recorder
    // truncates it when it opens the file itself.
    std::ofstream probe(*opts.record, std::ios::out | std::ios::app);
    if (!probe) {
      std::fprintf(stderr, "vantorix: cannot write the input record %s: %s\n", opts.record->c_str(),
                   std::strerror(errno));
      return 1;
    }
  }
  return 0;
}

void install_input_tape(session& run, const options& opts) {
  // Replay and record may be combined; the replayer's hooks are then registered before the
  // recorder's.
  if (opts.replay) {
    auto tape = opts.replay_tape ? opts.replay_tape : std::make_shared<const input_tape>(read_tape(*opts.replay));
    install_replayer(run, std::move(tape), *opts.replay);
  }
  if (opts.record) {
    // What load_start will load: the level, else the scene, else (a window given neither) the main menu.
    input_tape start;
    start.seed = opts.seed;
    if (opts.level) {
      start.level = opts.level;
    } else if (opts.scene_given || vx::application::headless()) {
      start.scene = opts.scene;
    } else {
      start.scene = std::string(game::scenes::main_menu);
    }
    install_recorder(run, *opts.record, start);
  }
}

int input_tape_status() { return failed_tapes == 0 ? 0 : 1; }

void note_tape_failure() { ++failed_tapes; }

}  // namespace app
