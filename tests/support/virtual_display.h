// A virtual X server of a test's own, for the suites that open real windows (Xvfb, started and stopped
// by the test, so suites running side by side never share a display).
#pragma once
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

extern char** environ;

namespace test_support {

/// The program's full path when it is on PATH, else "".
inline std::string find_on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::filesystem::path candidate = std::filesystem::path(dir) / program;
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// A virtual X server for the length of one test, on a display number it picks itself (-displayfd), so
// test processes running side by side never share or fight over one.
class virtual_display {
 public:
  /// Starts Xvfb and waits up to 5 s for it to report its display; `ready()` says whether it came up.
  explicit virtual_display(const std::string& xvfb) {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string fd = std::to_string(fds[1]), screen = "0", size = "1280x720x24";
    char* argv[] = {const_cast<char*>(xvfb.c_str()),
                    const_cast<char*>("-displayfd"),
                    fd.data(),
                    const_cast<char*>("-screen"),
                    screen.data(),
                    size.data(),
                    const_cast<char*>("-nolisten"),
                    const_cast<char*>("tcp"),
                    nullptr};
    if (posix_spawn(&pid_, xvfb.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = -1;
    close(fds[1]);
    std::string number;
    pollfd wait_for{fds[0], POLLIN, 0};
    for (char c = 0; pid_ > 0 && poll(&wait_for, 1, 5000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n';) number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~virtual_display() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  virtual_display(const virtual_display&) = delete;
  virtual_display& operator=(const virtual_display&) = delete;
  bool ready() const { return !display_.empty(); }
  /// The DISPLAY value that reaches it, such as ":1".
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace test_support
