/*
 * Routes each log line to one installed sink, at first the stderr sink. Captures and counters
 * install themselves when constructed and put back the sink they replaced when destroyed, so they
 * must end in reverse order of creation. Silencing is checked ahead of the sink, so a silenced
 * line reaches no capture or counter either.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <string>

namespace vx {
namespace {

class stderr_sink : public log_sink {
 public:
  void write(log_level level, std::string_view line) override {
    if (level == log_level::info && !verbose) return;
    // Indexed by the level's number, so the order must follow log_level: warning is 1 and picks
    // "[warning] ".
    static const char* const prefixes[] = {"[info] ", "[warning] ", "[error] "};
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefixes[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
  }
  bool verbose = false;
};

stderr_sink& default_sink() {
  static stderr_sink sink;
  return sink;
}

log_sink*& installed_sink() {
  static log_sink* sink = &default_sink();
  return sink;
}

struct silencing {
  bool allowed = false;
  bool silenced = false;
};

silencing& silence_state() {
  static silencing state;
  return state;
}

}  // namespace

void log_line(log_level level, std::string_view line) {
  if (silence_state().silenced) return;
  installed_sink()->write(level, line);
}

// Either value clears the silenced flag, so allowing silencing again also brings the log back.
void allow_log_silencing(bool allowed) { silence_state() = {allowed, false}; }

void silence_log() {
  if (silence_state().allowed) silence_state().silenced = true;
}

bool log_silenced() { return silence_state().silenced; }

void report_misuse(std::string_view what, std::string_view fix, log_level level) {
  std::string line(what);
  line += "; ";
  line += fix;
  log_line(level, line);
}

void set_log_verbose(bool verbose) { default_sink().verbose = verbose; }

log_capture::log_capture() : previous_(installed_sink()) { installed_sink() = this; }

log_capture::~log_capture() { installed_sink() = previous_; }

void log_capture::write(log_level level, std::string_view line) { entries_.push_back({level, std::string(line)}); }

bool log_capture::contains(std::string_view fragment, log_level level) const {
  for (const entry& e : entries_)
    if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
  return false;
}

int log_capture::count(log_level level) const {
  int n = 0;
  for (const entry& e : entries_) n += e.level == level;
  return n;
}

log_counter::log_counter() : previous_(installed_sink()) { installed_sink() = this; }

log_counter::~log_counter() { installed_sink() = previous_; }

void log_counter::write(log_level level, std::string_view line) {
  ++counts_[static_cast<int>(level)];
  // Goes straight to the saved sink; log_line would lead back to this counter and recurse.
  previous_->write(level, line);
}

}  // namespace vx
