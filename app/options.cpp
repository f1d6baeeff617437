/*
 * Reads the command line in two stages. A loop takes the arguments from left to right and checks
 * each value by itself; the tests after it reject options that cannot go together, whatever order
 * they came in. The first problem found ends the parse with its message in error and no options
 * returned. A repeated option overwrites its earlier value.
 */
#include "app/options.h"

#include <charconv>
#include <string_view>

namespace app {
namespace {

// Accepts a number only if it fills the whole text. from_chars stops at the first character that
// does not fit, so "12x" leaves end short of the text's end and fails; an empty text or a value
// too large for Int fails through ec. After a failure out may still have been written (12 for
// "12x"), so callers give up at once.
template <class Int>
bool parse_number(std::string_view text, Int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* usage_text() {
  // The defaults quoted here are plain text, not taken from the options struct: 600 frames and
  // seed 1 have to be kept equal to its initial values by hand.
  return "usage: vantorix [options]\n"
         "  --help             show this text\n"
         "  --headless         run without a window: load the scene, step the frames, print a JSON summary\n"
         "  --scene NAME       the scene to load (default: the main menu in a window, demo headless)\n"
         "  --level N          play mission level N (1-90; others play level 1, as the game does)\n"
         "  --frames N         frames to step headless, at a fixed 1/60 s (default: 600; the bot: 18000)\n"
         "  --levels A-B       the bot plays levels A to B in a row, going on through the success panel's\n"
         "                     Next button; one line per level played (stops at a mission not won)\n"
         "  --autoplay         with --level: a bot plays the mission by touch and prints how it went;\n"
         "                     in a window when a display is there, else (or with --headless) without one\n"
         "  --seed N           seed of the random generator (default: 1)\n"
         "  --profile PATH     the player's profile database (default: under $XDG_DATA_HOME/vantorix)\n"
         "  --content DIR      read the game's content from DIR (default: share/vantorix/content beside the\n"
         "                     folder of the executable)\n"
         "  --screenshot FILE  render the frames in a hidden window and save the last one as a PNG; the JSON\n"
         "                     line gives the rectangles [left, top, right, bottom] of the soldiers in sight\n"
         "                     and the buttons on show, in the PNG's pixels\n"
         "  --record FILE      write every input event that reached the game, with its frame, the frame\n"
         "                     lengths and the run's final summary to FILE (JSON lines)\n"
         "  --replay FILE      play the input recorded in FILE back at the same frames (its level or scene\n"
         "                     and seed; the window's own input is left out), print the summary and exit 1\n"
         "                     when it differs from the recorded one\n"
         "  --script FILE      run the console commands in FILE (- reads standard input): one command a\n"
         "                     line, one JSON answer line each; exit status 1 when any command failed\n"
         "                     (see README.md for the commands)\n"
         "  --window           with --script: run the script in a window, drawing every frame it steps\n"
         "  --stats            print frame-time percentiles (p50, p95, p99) and peak memory at the end: all\n"
         "                     resident, private (anonymous) and mapped file pages apart\n"
         "                     (on standard error; a window then runs without vsync)\n"
         "  --has-window       exit 0 when this build can open a window, 1 when it cannot\n";
}

std::optional<options> parse_options(int argc, char** argv, std::string& error) {
  options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Takes the next argument as the value, whatever it looks like, and moves i on so the loop
    // does not read it again: in "--scene --stats", "--stats" becomes the scene name. It fails
    // only when no argument is left.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--stats") {
      o.stats = true;
    } else if (arg == "--has-window") {
      o.has_window = true;
    } else if (arg == "--frames") {
      if (!value(v)) return std::nullopt;
      // A signed number may parse with a minus, so "-5" gets past parse_number and is stopped by
      // the second test; 0 is allowed.
      if (!parse_number(v, o.frames) || o.frames < 0) {
        error = "--frames takes a whole number of frames, 0 or more, not '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.frames_given = true;
    } else if (arg == "--seed") {
      if (!value(v)) return std::nullopt;
      // The seed is unsigned, so parse_number itself refuses "-1".
      if (!parse_number(v, o.seed)) {
        error = "--seed takes a whole number, not '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.seed_given = true;
    } else if (arg == "--profile") {
      if (!value(v)) return std::nullopt;
      // A quoted empty argument counts as present for value(), so it needs its own test.
      if (v.empty()) {
        error = "--profile takes a file path";
        return std::nullopt;
      }
      o.profile = std::string(v);
    } else if (arg == "--content") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        error = "--content takes the directory of the game's content";
        return std::nullopt;
      }
      o.content = std::string(v);
    } else if (arg == "--levels") {
      if (!value(v)) return std::nullopt;
      // Splits at the first dash: "3-7" gives 3 and 7, and "4-4" is a range of one level. "7-3"
      // fails because last is below first, and "-3-7" because nothing stands before the first
      // dash.
      const size_t dash = v.find('-');
      int first = 0, last = 0;
      if (dash == std::string_view::npos || !parse_number(v.substr(0, dash), first) ||
          !parse_number(v.substr(dash + 1), last) || first < 1 || last < first) {
        error = "--levels takes a range of levels A-B with 1 <= A <= B, not '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.level = first;
      o.last_level = last;
      // A range turns the bot on by itself, and the level set above satisfies the check for
      // --autoplay at the end.
      o.autoplay = true;
      o.scene = "1";
    } else if (arg == "--level") {
      if (!value(v)) return std::nullopt;
      int level = 0;
      if (!parse_number(v, level) || level < 0) {
        error = "--level takes a whole level number (1-90), not '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.level = level;
      // scene_given is not set here, so adopt_tape does not take this scene for one the user asked
      // for.
      o.scene = "1";
    } else if (arg == "--screenshot") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        error = "--screenshot takes a file path for the PNG";
        return std::nullopt;
      }
      o.screenshot = std::string(v);
    } else if (arg == "--record" || arg == "--replay") {
      // One branch serves both options, and arg selects the field to fill. No later check stops
      // them from being used together.
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        error = std::string(arg) + " takes a file path";
        return std::nullopt;
      }
      (arg == "--record" ? o.record : o.replay) = std::string(v);
    } else if (arg == "--script") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        error = "--script takes a file of console commands, or - for standard input";
        return std::nullopt;
      }
      o.script = std::string(v);
    } else if (arg == "--window") {
      o.window = true;
    } else if (arg == "--scene") {
      if (!value(v)) return std::nullopt;
      o.scene = std::string(v);
      o.scene_given = true;
    } else {
      // Also reached by stray words without dashes, since no positional arguments are taken.
      error = "unknown option '" + std::string(arg) + "' (see --help)";
      return std::nullopt;
    }
  }
  // Covers --levels too, since it sets autoplay.
  if (o.autoplay && o.replay) {
    error = "--replay plays the recorded input back; it cannot go with --autoplay";
    return std::nullopt;
  }
  if (o.script && o.replay) {
    error = "--script cannot go with --replay (a script gives its own input)";
    return std::nullopt;
  }
  if (o.window && !o.script) {
    error = "--window goes with --script (other runs open a window unless --headless is given)";
    return std::nullopt;
  }
  // The message is chosen in the order of the condition. When neither autoplay nor screenshot is
  // set, only the pair of --window and --headless can have led here, so the last text needs no
  // test.
  if (o.script && (o.autoplay || o.screenshot || (o.window && o.headless))) {
    error = std::string("--script cannot go with ") +
            (o.autoplay     ? "--autoplay (use 'autoplay on' in the script)"
             : o.screenshot ? "--screenshot (use --window and 'screenshot FILE' in the script)"
                            : "both --window and --headless");
    return std::nullopt;
  }
  // Tested after the script rules, so --script with --autoplay reports that conflict rather than a
  // missing level.
  if (o.autoplay && !o.level) {
    error = "--autoplay needs --level N (the mission level the bot plays)";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
