// Hostile values under the profile's keys (a huge or negative count, a float where an int belongs, odd text)
// read by the game's own code: the values are written, a mission level starts and plays a few frames.
// Input lines: "level N" picks the level (1 to 90, else 1); "int KEY N", "float KEY X", "string KEY TEXT"
// write a value; "delete KEY" removes one. A crash or a hang is a fault; odd play is not.
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "app/session.h"
#include "engine/platform/player_prefs.h"
#include "fuzz_input.h"

namespace {

constexpr int frames_played = 10;

// Splits off the first blank-separated word of `rest`.
std::string_view next_word(std::string_view& rest) {
  const size_t end = rest.find(' ');
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return word;
}

// Applies one line; returns the level it names, or 0.
int apply(vx::player_prefs& prefs, std::string_view line) {
  std::string_view rest = line;
  const std::string_view what = next_word(rest);
  if (what == "level") {
    int n = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), n);
    return n;
  }
  const std::string_view key = next_word(rest);
  if (what == "int") {
    int32_t n = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), n);
    prefs.set_int(key, n);
  } else if (what == "float") {
    float x = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), x);
    prefs.set_float(key, x);
  } else if (what == "string") {
    prefs.set_string(key, rest);
  } else if (what == "delete") {
    prefs.delete_key(key);
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  vx::player_prefs::install(vx::player_prefs::open(":memory:"));
  vx::player_prefs& prefs = vx::player_prefs::current();
  std::string_view all(reinterpret_cast<const char*>(data), size);
  int level = 1;
  while (!all.empty()) {
    const size_t end = all.find('\n');
    if (int n = apply(prefs, all.substr(0, end)); n >= 1 && n <= 90) level = n;
    all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
  }
  app::options opts;
  opts.headless = true;
  app::session run(opts, false);
  run.start_level(level);
  for (int i = 0; i < frames_played; ++i) run.step();
  return 0;
}
