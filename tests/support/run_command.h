// Running a program from a test through the shell: what it printed on standard output and how it exited.
#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test_support {

struct command_result {
  /// The exit status, or -1 when the command could not start or did not exit normally.
  int exit_code = -1;
  std::string out;
};

/// Runs `command` with /bin/sh and waits for it; redirections in `command` decide where standard error goes.
inline command_result run_command(const std::string& command) {
  command_result r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> chunk{};
  while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) r.out.append(chunk.data(), n);
  const int status = pclose(pipe);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

/// The game's executable with `args`.
inline command_result run_vantorix(const std::string& args) {
  return run_command(std::string(VX_VANTORIX_EXE) + " " + args);
}

}  // namespace test_support
