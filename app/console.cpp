// The console's loop: reading lines, the command table with each command's arguments, and the answer line.
#include "app/console.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <istream>
#include <ostream>

#include "app/autoplay.h"
#include "app/console_commands.h"
#include "app/session.h"
#include "engine/content/content_error.h"

namespace app {
namespace console_detail {

vx::runtime& command_call::world() const { return state.run.world(); }

// Parses with from_chars, which takes no leading blank or plus sign, then checks the range, both
// ends included. The caller has to know that word `i` exists.
int command_call::int_arg(size_t i, const char* what, int lo, int hi) const {
  const std::string& text = arg(i);
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The end test refuses a number with something after it: for `12px` parsing succeeds with 12 but
  // stops at the `p`. An empty word or a value beyond int shows up in `ec` instead.
  if (ec != std::errc() || end != text.data() + text.size())
    throw command_error(std::string(what) + " must be a whole number, not '" + text + "'");
  if (n < lo || n > hi)
    throw command_error(std::string(what) + " must be from " + std::to_string(lo) + " to " + std::to_string(hi) +
                        ", not " + text);
  return n;
}

float command_call::float_arg(size_t i, const char* what) const {
  const std::string& text = arg(i);
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars also accepts `inf` and `nan`, so the finite test is what keeps them from the
  // commands.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    throw command_error(std::string(what) + " must be a number, not '" + text + "'");
  return v;
}

void command_call::step() const { state.run.step(); }

}  // namespace console_detail

namespace {

using namespace console_detail;

/// A line longer than this is refused (and read no further than needed to find its end).
constexpr size_t max_line = 64 * 1024;
/// Stands for "any number of words" (a JSON value may span several).
constexpr int any = -1;

struct command_spec {
  std::string_view name;
  int min_args;
  int max_args;
  std::string_view usage;
  void (*run)(command_call&);
};

// Handlers run only after the counts here have been checked, so they may read their first
// `min_args` arguments without looking; anything beyond needs `arg_count()`. Lowering a minimum
// therefore means checking the handler as well.
constexpr command_spec commands[] = {
    {"scene", 1, 1, "scene NAME", scene},
    {"level", 1, 1, "level N", level},
    {"step", 1, 1, "step N", step},
    {"wait", 1, 1, "wait SECONDS", wait},
    {"tap", 1, 1, "tap PATH", tap},
    {"touch", 3, 4, "touch down|move|up X Y [FINGER]", touch},
    {"drag", 5, 5, "drag X0 Y0 X1 Y1 FRAMES", drag},
    {"key", 1, 1, "key NAME", key},
    {"get", 1, 1, "get PATH[:component[.field]]", get},
    {"set", 2, any, "set PATH:component.field VALUE", set},
    {"find", 1, 1, "find TAG", find},
    {"send", 2, any, "send PATH MESSAGE [ARG]", send},
    {"pref", 1, any, "pref get KEY | pref set KEY VALUE | pref keys", pref},
    {"state", 0, 0, "state", state},
    {"buttons", 0, 0, "buttons", buttons},
    {"autoplay", 1, 1, "autoplay on|off", autoplay},
    {"play", 1, 1, "play FRAMES", play},
    {"screenshot", 1, 1, "screenshot FILE", screenshot},
    {"quit", 0, 0, "quit", quit},
};

const command_spec* find_command(std::string_view name) {
  for (const command_spec& c : commands)
    if (c.name == name) return &c;
  return nullptr;
}

std::string command_names() {
  std::string out;
  for (const command_spec& c : commands) out += (out.empty() ? "" : ", ") + std::string(c.name);
  return out;
}

// Reads one line of at most `max_line` bytes; a longer one is skipped to its end and reported.
bool read_line(std::istream& in, std::string& line, bool& too_long) {
  line.clear();
  too_long = false;
  bool any_read = false;
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    any_read = true;
    if (c == '\n') return true;
    // Bytes past the limit are dropped but still read up to the newline, so the next call starts
    // on a fresh line instead of running the tail as a command.
    if (line.size() < max_line)
      line += static_cast<char>(c);
    else
      too_long = true;
  }
  return any_read;
}

// Runs the command on the line; false for a line with none (blank or a comment), which gets no answer.
bool run_command(console_state& state, std::string_view line, nlohmann::json& answer) {
  const split_line_result split = split_line(line);
  // Tested before the empty check: a failed split comes back with no words, and would otherwise
  // pass for a blank line and get no answer.
  if (!split.error.empty()) throw command_error(split.error);
  if (split.words.empty()) return false;
  const std::string& name = split.words.front().text;
  const command_spec* spec = find_command(name);
  if (!spec) throw command_error("unknown command '" + name + "' (commands: " + command_names() + ")");
  const int args = static_cast<int>(split.words.size()) - 1;
  if (args < spec->min_args) throw command_error(name + ": missing argument (usage: " + std::string(spec->usage) + ")");
  // `any` is -1, below every count, so it has to be ruled out before the comparison. For `touch
  // down 10 20` there are four words, hence 3 arguments, within 3 to 4.
  if (spec->max_args != any && args > spec->max_args)
    throw command_error(name + ": too many arguments (usage: " + std::string(spec->usage) + ")");
  // The call holds references to `split` and to the caller's answer, so a handler must not keep it
  // past its return.
  command_call call{state, line, split.words, answer};
  spec->run(call);
  return true;
}

// The answer with "ok" first, so a reader sees at a glance whether the command went through.
std::string answer_line(const nlohmann::json& answer) {
  constexpr auto replace = nlohmann::json::error_handler_t::replace;  // text from the script may be bad UTF-8
  std::string line = "{\"ok\":" + answer.at("ok").dump();
  for (const auto& [name, value] : answer.items())
    if (name != "ok")
      line += "," + nlohmann::json(name).dump(-1, ' ', false, replace) + ":" + value.dump(-1, ' ', false, replace);
  return line + "}";
}

}  // namespace

int run_console(session& run, std::istream& in, std::ostream& out, const console_window* window) {
  auto shared = std::make_shared<console_state>(run, window);
  console_state& state = *shared;
  // The session may outlive this console; its hook then finds the state gone and does nothing.
  run.add_before_frame([weak = std::weak_ptr<console_state>(shared)](session&) {
    if (auto s = weak.lock(); s && s->bot) s->bot->act();
  });
  bool failed = false;
  std::string line;
  bool too_long = false;
  // The read comes last because it may block: after `quit` or a closed window no further line is
  // taken from the input.
  while (!state.quit && (!window || !window->open || window->open()) && read_line(in, line, too_long)) {
    nlohmann::json answer = {{"ok", true}};
    try {
      if (too_long) throw command_error("line longer than " + std::to_string(max_line / 1024) + " KiB");
      if (!run_command(state, line, answer)) continue;
    } catch (const command_error& e) {
      // The answer is replaced whole, so fields a command filled in before it threw are not
      // reported. This handler has to stand before the std::exception one, which would catch
      // command_error too and label it internal.
      answer = {{"ok", false}, {"error", e.what()}};
    } catch (const vx::content_error& e) {
      answer = {{"ok", false}, {"error", std::string("content: ") + e.what()}};
    } catch (const std::exception& e) {
      answer = {{"ok", false}, {"error", std::string("internal: ") + e.what()}};
    } catch (...) {
      answer = {{"ok", false}, {"error", "internal: an exception of no known type"}};
    }
    failed = failed || !answer.value("ok", false);
    // Flushed per line, so a program driving the console through a pipe can wait for each answer
    // before sending its next command.
    out << answer_line(answer) << '\n' << std::flush;
  }
  return failed ? 1 : 0;
}

int run_script(session& run, const options& opts, const console_window* window) {
  // The start is loaded before the script is opened, and skipped when the options name neither
  // level nor scene; a failed load ends here with no command run.
  if ((opts.level || opts.scene_given) && !run.load_start(opts)) return 3;
  if (*opts.script == "-") return run_console(run, std::cin, std::cout, window);
  // Binary mode passes line ends through as they are; the `\r` of a CRLF line counts as a blank in
  // split_line.
  std::ifstream file(*opts.script, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "vantorix: cannot read the script %s\n", opts.script->c_str());
    return 3;
  }
  return run_console(run, file, std::cout, window);
}

// Content errors from a command become answers inside run_console, so the handler here is left
// with those raised outside it, such as while the session is built. With no window passed, the
// loop ends on `quit` or at the end of the input.
int run_script_headless(const options& opts) {
  try {
    session run(opts, false);
    return run_script(run, opts);
  } catch (const vx::content_error& e) {
    std::fprintf(stderr, "vantorix: cannot read the build's scenes: %s\n", e.what());
    return 3;
  }
}

}  // namespace app
