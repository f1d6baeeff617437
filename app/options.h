// The command line of the vantorix executable.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace app {

struct input_tape;

struct options {
  bool help = false;
  bool headless = false;
  /// Answers whether this build can open a window (the run script asks before starting one).
  bool has_window = false;
  /// Print frame-time percentiles and peak memory when the run ends.
  bool stats = false;
  int frames = 600;
  /// `--frames` was given (the bot has its own default limit).
  bool frames_given = false;
  /// Let the bot play the mission level instead of stepping a fixed number of frames.
  bool autoplay = false;
  uint64_t seed = 1;
  /// `--seed` was given (a replay takes its seed from the record).
  bool seed_given = false;
  std::optional<std::string> profile;
  /// `--content DIR`: read the game's content from DIR instead of the folder beside the executable.
  std::optional<std::string> content;
  std::string scene = "demo";
  /// `--scene` was given (a window otherwise opens the main menu).
  bool scene_given = false;
  /// A mission level to play (1-90); loads the mission scene with that level.
  std::optional<int> level;
  /// With `--levels A-B`: the bot plays from `level` up to this level through the game's Next button.
  std::optional<int> last_level;
  /// Render the frames in a hidden window and save the last one to this PNG file.
  std::optional<std::string> screenshot;
  /// Write the input that reached the engine, frame by frame, and how the run ended to this file.
  std::optional<std::string> record;
  /// Play the input recorded in this file back and check the run ends as it did.
  std::optional<std::string> replay;
  /// The replay file as main read it before the run (set by prepare_input_tape).
  std::shared_ptr<const input_tape> replay_tape;
  /// Run the console commands of this file ("-": standard input), headless unless `window` is set.
  std::optional<std::string> script;
  /// With `script`: run it in a shown window, drawing every frame it steps.
  bool window = false;
};

/// Parses argv; on bad input returns nothing and sets `error` to a line naming the culprit.
std::optional<options> parse_options(int argc, char** argv, std::string& error);

/// The text `--help` prints.
const char* usage_text();

}  // namespace app
