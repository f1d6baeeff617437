// The input tape on disk: JSON lines, one idea each, so a record can be read, diffed and cut by hand.
//
//   {"version":1,"level":1,"seed":3,"screen":[1280,720]}        how the run started ("scene" instead of "level")
//   {"frame":12,"kind":"touch","finger":1,"phase":"began","position":[640,360]}
//   {"frame":12,"kind":"key","key":"escape","down":true}
//   {"frame":12,"kind":"button","button":"left","down":true,"position":[10,20]}
//   {"frame":12,"kind":"move","position":[10,20]}
//   {"frame":12,"kind":"scroll","delta":[0,1]}
//   {"frame":12,"kind":"frame","length":0.0173,"screen":[1920,1080]}   a frame not of 1/60 s, or a resize
//   {"kind":"end","frames":340,"summary":{...},"start_up_log":{"errors":0,"warnings":1}}
//                            the frame count, the run's final summary, and what was logged before frame 1
//
// Events come in the order the frames applied them; frame numbers never go down.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/input_system.h"

namespace app {

/// The one format this build writes and reads.
inline constexpr int tape_version = 1;

/// A tape that cannot be read; the message starts with "file:line: ".
struct tape_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Log lines counted by level.
struct log_counts {
  int errors = 0;
  int warnings = 0;
};

struct tape_event {
  uint64_t frame = 0;
  vx::input_event event;
};

/// A frame whose length or screen size differs from the fixed 1/60 s and the size before it.
struct tape_frame {
  uint64_t frame = 0;
  std::optional<float> length;
  std::optional<std::pair<int, int>> screen;
};

/// How a run started, what reached its input, and how it ended.
struct input_tape {
  std::optional<int> level;
  /// The scene when the run started on a scene rather than a mission level.
  std::string scene;
  uint64_t seed = 1;
  std::pair<int, int> screen{1280, 720};
  std::vector<tape_event> events;
  std::vector<tape_frame> frames;
  uint64_t frame_count = 0;
  nlohmann::json summary;
  /// Logged before the first frame (a window's missing audio device): not part of what the frames did.
  log_counts start_up_log;
};

/// Reads and checks a whole tape before anything runs; throws tape_error naming the file and line.
input_tape read_tape(const std::string& path);

/// The lines the recorder writes.
nlohmann::json start_line(const input_tape& start);
nlohmann::json event_line(const vx::input_event& e, uint64_t frame);
nlohmann::json frame_line(const tape_frame& f);
nlohmann::json end_line(uint64_t frames, const nlohmann::json& summary, log_counts start_up_log);

/// The summary with its log counts reduced to what was logged while the frames ran, so a window's
/// start-up warnings do not set a replay apart from a headless record.
nlohmann::json frames_part(nlohmann::json summary, log_counts start_up_log);

/// The first field, in key order, whose value differs between two summaries ("mission.kills"), with both
/// values; nothing when they are equal.
std::optional<std::string> first_difference(const nlohmann::json& recorded, const nlohmann::json& replayed);

}  // namespace app
