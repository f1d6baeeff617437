// Inside the console: what a command is handed and the commands themselves, one small function each,
// spread over the console_*.cpp files by what they touch.
#pragma once
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "app/console.h"
#include "app/console_lines.h"

namespace vx {
class game_object;
class runtime;
}  // namespace vx

namespace app {

class session;

namespace console_detail {

/// A command cannot be done as written; the answer is an error line with this message.
class command_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Most frames one command may step (ten minutes of play at 60 frames a second).
inline constexpr int max_frames = 60 * 60 * 10;

/// What lasts from one command to the next.
struct console_state {
  console_state(session& r, const console_window* w) : run(r), window(w) {}
  session& run;
  const console_window* window = nullptr;
  /// Plays before every stepped frame while set.
  std::unique_ptr<autoplay_bot> bot;
  /// Fingers the script has put down with `touch down` and not lifted yet.
  std::set<int> fingers_down;
  bool quit = false;
};

/// One command being run: the console, the line, its words (the command first) and the answer so far.
struct command_call {
  console_state& state;
  std::string_view line;
  const std::vector<console_word>& words;
  nlohmann::json& answer;

  vx::runtime& world() const;
  size_t arg_count() const { return words.size() - 1; }
  const std::string& arg(size_t i) const { return words[i + 1].text; }
  /// The line's own text from argument `i` on (a JSON value may span words).
  std::string_view text_from(size_t i) const { return words_from(line, words, i + 1); }
  /// Argument `i` as a whole number in [lo, hi]; `what` names it in the error.
  int int_arg(size_t i, const char* what, int lo, int hi) const;
  /// Argument `i` as a finite number.
  float float_arg(size_t i, const char* what) const;
  /// Steps one frame as the console does (the bot acts first while autoplay is on).
  void step() const;
};

// ---- paths and objects (console_objects.cpp)
/// The object at a path as the scene names it, active or not; throws command_error naming the path.
vx::game_object& object_at(vx::runtime& world, std::string_view path);
/// "/root/child/..." of an object, the form `object_at` reads back.
std::string path_of(const vx::game_object& o);
/// The first inactive object on the way from the root to `o` (null when `o` is active).
const vx::game_object* switched_off(const vx::game_object& o);

// ---- the commands
void scene(command_call& c);
void level(command_call& c);
void step(command_call& c);
void wait(command_call& c);
void state(command_call& c);
void autoplay(command_call& c);
void play(command_call& c);
void screenshot(command_call& c);
void quit(command_call& c);
void tap(command_call& c);
void touch(command_call& c);
void drag(command_call& c);
void key(command_call& c);
void buttons(command_call& c);
void get(command_call& c);
void set(command_call& c);
void find(command_call& c);
void send(command_call& c);
void pref(command_call& c);

}  // namespace console_detail
}  // namespace app
