/*
 * Drives a session from a loaded tape and judges how it ends. adopt_tape first brings the options
 * in line with the tape; the installed hooks then share one replayer, which prepares each frame,
 * supplies its length and compares the summaries once the recorded frame count is reached. The two
 * tape cursors only move forward, so frames and events have to be in ascending frame order.
 */
#include "app/input_replay.h"

#include <cstdio>
#include <limits>
#include <optional>

#include "app/input_tape.h"
#include "app/session.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/render/screen.h"

namespace app {
namespace {

class replayer {
 public:
  replayer(std::shared_ptr<const input_tape> tape, std::string path) : tape_(std::move(tape)), path_(std::move(path)) {
    screen_ = tape_->screen;
  }

  // Everything the next frame applied when it was recorded is queued just before it steps.
  void before_frame(session& run) {
    // The recorder labels a frame with the count read after it stepped, so the frame about to step
    // is the count plus one: with 0 frames done, entries for frame 1 are due.
    const uint64_t frame = run.world().frame_count() + 1;
    if (!start_up_log_) start_up_log_ = log_counts{run.errors(), run.warnings()};
    // Reset each time because the tape holds only lengths that differ from fixed_frame. screen_ is
    // kept instead, since a size is recorded only when it changes.
    length_ = fixed_frame;
    while (next_frame_ < tape_->frames.size() && tape_->frames[next_frame_].frame <= frame) {
      const tape_frame& f = tape_->frames[next_frame_++];
      // An entry for a frame already past is consumed without being applied.
      if (f.frame != frame) continue;
      if (f.length) length_ = *f.length;
      if (f.screen) screen_ = *f.screen;
    }
    // Every frame, so a window's own resizing cannot move the controls the recorded touches found.
    vx::screen::set_size(screen_.first, screen_.second);
    vx::input_system& input = run.world().service<vx::input_system>();
    // Several events can share a frame: with events at 2, 2 and 5, frame 2 queues both of its own
    // and leaves the third waiting.
    while (next_event_ < tape_->events.size() && tape_->events[next_event_].frame <= frame)
      input.inject_event(tape_->events[next_event_++].event);
  }

  float length() const { return length_; }

  void after_frame(session& run) {
    if (!checked_ && run.world().frame_count() >= tape_->frame_count) check(run);
  }

  void end(session& run) {
    if (checked_) return;
    // Reached with the count already met when no frame stepped, as with a tape of 0 frames; the
    // comparison is then made here.
    if (run.world().frame_count() >= tape_->frame_count) {
      check(run);
      return;
    }
    std::fprintf(stderr, "vantorix: the replay of %s stopped at frame %llu; the record ran %llu frames\n",
                 path_.c_str(), static_cast<unsigned long long>(run.world().frame_count()),
                 static_cast<unsigned long long>(tape_->frame_count));
    note_tape_failure();
  }

 private:
  void check(session& run) {
    // Set first, so that neither after_frame nor end checks a second time.
    checked_ = true;
    const nlohmann::json summary = run.summary();
    std::printf("%s\n", summary.dump().c_str());
    std::fflush(stdout);
    if (!start_up_log_) start_up_log_ = log_counts{run.errors(), run.warnings()};
    const auto difference =
        first_difference(frames_part(tape_->summary, tape_->start_up_log), frames_part(summary, *start_up_log_));
    if (difference) {
      std::fprintf(stderr, "vantorix: the replay of %s ends differently from its record: %s\n", path_.c_str(),
                   difference->c_str());
      note_tape_failure();
    }
    vx::application::quit();
  }

  std::shared_ptr<const input_tape> tape_;
  std::string path_;
  size_t next_event_ = 0;
  size_t next_frame_ = 0;
  float length_ = fixed_frame;
  std::pair<int, int> screen_;
  std::optional<log_counts> start_up_log_;
  bool checked_ = false;
};

std::string start_of(const input_tape& tape) {
  return tape.level ? "level " + std::to_string(*tape.level) : "scene " + tape.scene;
}

}  // namespace

// Every check comes before the first write to opts, so a refusal leaves the options as they were.
// opts.replay must be set, as its path goes into the messages. With --level 3 and a tape of level
// 5, the error ends in "recorded on level 5".
bool adopt_tape(options& opts, const input_tape& tape, std::string& error) {
  const std::string from = " contradicts " + *opts.replay + ", ";
  if (opts.level && (!tape.level || *opts.level != *tape.level)) {
    error = "--level " + std::to_string(*opts.level) + from + "recorded on " + start_of(tape);
    return false;
  }
  if (opts.scene_given && (tape.level || opts.scene != tape.scene)) {
    error = "--scene " + opts.scene + from + "recorded on " + start_of(tape);
    return false;
  }
  if (opts.seed_given && opts.seed != tape.seed) {
    error = "--seed " + std::to_string(opts.seed) + from + "recorded with seed " + std::to_string(tape.seed);
    return false;
  }
  if (opts.frames_given && static_cast<uint64_t>(opts.frames) != tape.frame_count) {
    error =
        "--frames " + std::to_string(opts.frames) + from + "which ran " + std::to_string(tape.frame_count) + " frames";
    return false;
  }
  // Guards the narrowing to int below.
  if (tape.frame_count > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
    error = *opts.replay + " ran " + std::to_string(tape.frame_count) + " frames, more than a run can step";
    return false;
  }
  if (tape.level) {
    opts.level = tape.level;
    opts.scene = "1";
  } else {
    opts.scene = tape.scene;
    // Marks the scene as chosen, so a window does not fall back to the main menu. opts.level is
    // empty here, because a given level would have been refused above.
    opts.scene_given = true;
  }
  opts.seed = tape.seed;
  opts.frames = static_cast<int>(tape.frame_count);
  return true;
}

void install_replayer(session& run, std::shared_ptr<const input_tape> tape, const std::string& path) {
  auto deck = std::make_shared<replayer>(std::move(tape), path);
  run.set_live_input(false);
  run.add_before_frame([deck](session& s) { deck->before_frame(s); });
  // The length passed in is ignored; the answer is the one before_frame picked, so it has to be
  // asked for after that hook has run for the frame.
  run.set_frame_length([deck](float) { return deck->length(); });
  run.add_after_frame([deck](session& s) { deck->after_frame(s); });
  run.add_at_end([deck](session& s) { deck->end(s); });
}

}  // namespace app
