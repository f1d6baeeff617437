/*
 * Turns a running session into a tape of JSON lines: a start line, then event and frame lines as
 * they occur, then an end line. The input observer and the session's hooks share one recorder
 * through a shared_ptr, so it lives as long as any of them holds it. Whichever callback comes
 * first writes the start line.
 */
#include "app/input_record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "app/input_tape.h"
#include "app/session.h"
#include "engine/render/screen.h"

namespace app {
namespace {

class recorder {
 public:
  recorder(const std::string& path, const input_tape& start) : path_(path), start_(start) {
    // The buffer is set before open, because a file stream may ignore one given later.
    out_.rdbuf()->pubsetbuf(buffer_.get(), buffer_size);
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) failed();
  }

  void heard(const vx::input_event& e, uint64_t frame) {
    write_start();
    write(event_line(e, frame));
  }

  // The start line waits for the first frame: a window sets the screen size after the session is made.
  void before_frame(session& run) {
    if (!started_) start_up_log_ = {run.errors(), run.warnings()};
    write_start();
  }

  void after_frame(session& run) {
    tape_frame f{run.world().frame_count(), std::nullopt, std::nullopt};
    const float length = run.world().clock().unscaled_delta_time();
    // Only departures are stored: a length other than fixed_frame, or a size other than the last
    // one written. A steady run adds no frame lines.
    if (length != fixed_frame) f.length = length;
    const std::pair<int, int> now{vx::screen::width(), vx::screen::height()};
    if (now != screen_) f.screen = screen_ = now;
    if (f.length || f.screen) write(frame_line(f));
  }

  void end(session& run) {
    // A session that ends before its first frame still gets a start line ahead of its end line.
    if (!started_) start_up_log_ = {run.errors(), run.warnings()};
    write_start();
    write(end_line(run.world().frame_count(), run.summary(), start_up_log_));
    out_.flush();
    out_.close();
    // Buffered output may fail only when flushed or closed, so the state is tested after both.
    if (out_.fail()) failed();
  }

 private:
  static constexpr size_t buffer_size = 1 << 16;

  void write_start() {
    if (started_) return;
    started_ = true;
    screen_ = {vx::screen::width(), vx::screen::height()};
    start_.screen = screen_;
    write(start_line(start_));
  }

  void write(const nlohmann::json& line) {
    if (reported_) return;
    out_ << line.dump() << '\n';
    if (!out_) failed();
  }

  void failed() {
    if (reported_) return;
    reported_ = true;
    // Copied first, since the printing below may change errno.
    const int error = errno;
    std::fprintf(stderr, "vantorix: cannot write the input record %s%s%s\n", path_.c_str(), error ? ": " : "",
                 error ? std::strerror(error) : "");
    note_tape_failure();
  }

  // Declared before out_ so that it is destroyed after the stream that uses it.
  std::unique_ptr<char[]> buffer_ = std::make_unique<char[]>(buffer_size);
  std::ofstream out_;
  std::string path_;
  input_tape start_;
  std::pair<int, int> screen_;
  log_counts start_up_log_;
  bool started_ = false;
  bool reported_ = false;
};

}  // namespace

void install_recorder(session& run, const std::string& path, const input_tape& start) {
  auto tape = std::make_shared<recorder>(path, start);
  run.world().service<vx::input_system>().set_observer(
      [tape](const vx::input_event& e, uint64_t frame) { tape->heard(e, frame); });
  run.add_before_frame([tape](session& s) { tape->before_frame(s); });
  run.add_after_frame([tape](session& s) { tape->after_frame(s); });
  run.add_at_end([tape](session& s) { tape->end(s); });
}

}  // namespace app
