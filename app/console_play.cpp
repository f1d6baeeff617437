// Console commands that drive the run itself: scenes and levels, stepping frames and game time, the run's
// state, the bot, the window's picture and the end of the script.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <variant>

#include "app/autoplay.h"
#include "app/console_commands.h"
#include "app/session.h"
#include "game/mission/shared_state.h"

namespace app::console_detail {
namespace {

/// Longest wait a script may ask for, in game seconds.
constexpr float max_wait = 600;
/// Frames a wait may take per frame of game time it asks for: slow motion runs game time at a tenth of
/// real time at its deepest, so ten times the frames and a little over still ends every wait the game
/// itself would end.
constexpr int wait_frames_per_frame = 12;

std::string number_text(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", static_cast<double>(v));
  return text;
}

void add_clock(command_call& c) {
  c.answer["frame"] = c.world().frame_count();
  c.answer["game_time"] = c.world().time();
}

}  // namespace

void scene(command_call& c) {
  try {
    c.state.run.load_scene(c.arg(0));
  } catch (const std::invalid_argument& e) {
    throw command_error(e.what());
  }
  c.answer["scene"] = c.state.run.scenes().active_scene_name();
}

void level(command_call& c) {
  const int n = c.int_arg(0, "the level", 0, 1000000);
  c.state.run.start_level(n);
  c.answer["level"] = n;
  c.answer["scene"] = c.state.run.scenes().active_scene_name();
}

void step(command_call& c) {
  const int frames = c.int_arg(0, "the number of frames", 0, max_frames);
  for (int i = 0; i < frames; ++i) c.step();
  c.answer["frames"] = frames;
  add_clock(c);
}

void wait(command_call& c) {
  const float seconds = c.float_arg(0, "the wait");
  if (seconds < 0 || seconds > max_wait)
    throw command_error("the wait must be from 0 to " + std::to_string(static_cast<int>(max_wait)) + " seconds");
  const double until = static_cast<double>(c.world().time()) + seconds;
  const int cap = std::min(max_frames, static_cast<int>(std::ceil(seconds / fixed_frame)) * wait_frames_per_frame + 60);
  int frames = 0;
  // Half a frame's slack: float game time lands a hair short of sums of 1/60.
  while (c.world().time() + fixed_frame / 2 < until && frames < cap) {
    c.step();
    ++frames;
  }
  c.answer["frames"] = frames;
  add_clock(c);
  if (c.world().time() + fixed_frame / 2 >= until) return;
  const float passed = c.world().time() - static_cast<float>(until - seconds);
  std::string why = c.world().time_scale() == 0
                        ? "the time scale is 0, so game time stands still"
                        : "game time runs slow (time scale " + number_text(c.world().time_scale()) + ")";
  throw command_error("wait " + c.arg(0) + ": " + why + "; stepped " + std::to_string(frames) +
                      " frames and game time passed only " + number_text(passed) + " s");
}

void state(command_call& c) {
  c.answer.update(c.state.run.summary());
  nlohmann::json shared = nlohmann::json::object();
  game::for_each_shared_static([&](const game::shared_static& s) {
    std::visit([&](auto* value) { shared[std::string(s.name)] = *value; }, s.value);
  });
  c.answer["shared"] = std::move(shared);
}

void autoplay(command_call& c) {
  const std::string& mode = c.arg(0);
  if (mode == "on") {
    if (!c.state.bot) c.state.bot = std::make_unique<autoplay_bot>(c.world());
  } else if (mode == "off") {
    if (c.state.bot) c.state.bot->release();
    c.state.bot.reset();
  } else {
    throw command_error("autoplay takes on or off, not '" + mode + "'");
  }
  c.answer["autoplay"] = c.state.bot != nullptr;
}

// The bot plays the running mission to its end, as `--autoplay` does, and answers how it went.
void play(command_call& c) {
  const int frame_limit = c.int_arg(0, "the number of frames", 1, max_frames);
  if (!c.state.bot) c.state.bot = std::make_unique<autoplay_bot>(c.world());
  int frames = 0;
  while (frames < frame_limit && !c.state.bot->mission_over()) {
    c.step();
    ++frames;
  }
  c.answer.update(to_json(c.state.bot->outcome()));
  c.answer["stepped"] = frames;
  add_clock(c);
}

void screenshot(command_call& c) {
  if (!c.state.window || !c.state.window->screenshot)
    throw command_error("screenshot needs a window: run the script with --window");
  int width = 0, height = 0;
  try {
    c.state.window->screenshot(c.arg(0), width, height);
  } catch (const std::runtime_error& e) {
    throw command_error(std::string("screenshot: ") + e.what());
  }
  c.answer["file"] = c.arg(0);
  c.answer["width"] = width;
  c.answer["height"] = height;
}

void quit(command_call& c) { c.state.quit = true; }

}  // namespace app::console_detail
