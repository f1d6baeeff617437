// Hostile replay files through the tape reader, which must refuse them with a tape_error naming the line
// before any frame runs; what it accepts is compared with itself as a replay's check does.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/tape_format.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  // The reader takes a path, so each input is written to a file of this process's own.
  static const std::string path = "/tmp/vx_fuzz_tape_" + std::to_string(getpid()) + ".jsonl";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written) return 0;
  } else {
    return 0;
  }
  try {
    const app::input_tape tape = app::read_tape(path);
    const nlohmann::json part = app::frames_part(tape.summary, tape.start_up_log);
    (void)app::first_difference(part, tape.summary);
    (void)app::end_line(tape.frame_count, tape.summary, tape.start_up_log).dump();
  } catch (const app::tape_error&) {
  }
  return 0;
}
