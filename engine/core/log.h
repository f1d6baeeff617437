// The engine's logger: one line per event, to stderr by default, or into a capture for tests.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vx {

enum class log_level { info, warning, error };

/// Receives every log line while installed.
class log_sink {
 public:
  virtual ~log_sink() = default;
  virtual void write(log_level level, std::string_view line) = 0;
};

/// Writes one line at the given level to the installed sink.
void log_line(log_level level, std::string_view line);
inline void log_info(std::string_view line) { log_line(log_level::info, line); }
inline void log_warning(std::string_view line) { log_line(log_level::warning, line); }
inline void log_error(std::string_view line) { log_line(log_level::error, line); }

/// Reports a mistake of the calling code or of its content as one line, "<what>; <fix>", and returns so the
/// caller can skip the faulty step and carry on: misuse is told, never thrown. `what` names the call or
/// component and what was wrong with it, `fix` what the caller should do instead.
void report_misuse(std::string_view what, std::string_view fix, log_level level = log_level::error);

/// Lets info lines through to stderr (they are quiet by default so headless runs print only their summary).
void set_log_verbose(bool verbose);

/// Whether `silence_log` may take effect. Off by default, so tests, the console and tools keep their
/// logs; the player's own build turns it on. Turning it off also brings a silenced log back.
void allow_log_silencing(bool allowed);
/// Drops every later log line, for good, when allowed (the shipped game asks this at its splash screen).
void silence_log();
/// Whether log lines are being dropped.
bool log_silenced();

/// Collects log lines while it lives; sinks nest, the newest one wins.
class log_capture : public log_sink {
 public:
  struct entry {
    log_level level;
    std::string text;
  };
  log_capture();
  ~log_capture() override;
  log_capture(const log_capture&) = delete;
  log_capture& operator=(const log_capture&) = delete;

  void write(log_level level, std::string_view line) override;
  const std::vector<entry>& entries() const { return entries_; }
  /// True when some line at `level` contains `fragment`.
  bool contains(std::string_view fragment, log_level level = log_level::error) const;
  /// Number of lines at `level`.
  int count(log_level level) const;
  void clear() { entries_.clear(); }

 private:
  std::vector<entry> entries_;
  log_sink* previous_;
};

/// Counts lines per level while passing them on to the sink it replaced.
class log_counter : public log_sink {
 public:
  log_counter();
  ~log_counter() override;
  log_counter(const log_counter&) = delete;
  log_counter& operator=(const log_counter&) = delete;

  void write(log_level level, std::string_view line) override;
  int count(log_level level) const { return counts_[static_cast<int>(level)]; }

 private:
  int counts_[3] = {0, 0, 0};
  log_sink* previous_;
};

}  // namespace vx
