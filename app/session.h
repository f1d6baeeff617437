// One run of the game, whatever the mode (headless, bot, window, screenshot, console): the runtime with
// its services, the scenes of the build, the log counter that decides the exit status, and the step that
// advances a frame. Every mode starts here, so the start-up exists once.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace app {

/// One frame at the fixed rate of headless runs, the bot and the console.
inline constexpr float fixed_frame = 1.0f / 60.0f;

class session {
 public:
  /// Makes the runtime (seeded from the options) and registers every scene of the build; `windowed` runs
  /// draw and sound. Throws content_error when the build's scene list cannot be read.
  session(const options& opts, bool windowed);
  ~session();
  session(const session&) = delete;
  session& operator=(const session&) = delete;

  vx::runtime& world() { return *world_; }
  vx::scene_manager& scenes() { return *scenes_; }

  /// Loads what the options ask for: mission level `--level`, else scene `--scene`; a window given
  /// neither opens level 1. On failure prints why on standard error and returns false.
  bool load_start(const options& opts);

  /// Loads a scene by name or, when `name` is a whole number that names no scene, by build index, as
  /// the game does. Throws std::invalid_argument naming the scene when there is none, content_error when
  /// it cannot be read (the running scene then stays).
  void load_scene(std::string_view name);
  /// Chooses mission level `level` as the menu does and loads the mission scene.
  void start_level(int level);

  /// Called before every frame is stepped, in the order added (input replay, the bot's hands).
  using frame_hook = std::function<void(session&)>;
  void add_before_frame(frame_hook hook) { before_frame_.push_back(std::move(hook)); }
  void add_after_frame(frame_hook hook) { after_frame_.push_back(std::move(hook)); }
  /// Called once as the session ends, before the runtime goes (the input record writes its last line).
  void add_at_end(frame_hook hook) { at_end_.push_back(std::move(hook)); }
  /// Replaces the length of the next frames (input replay plays a window's frames back at their own length).
  using frame_length = std::function<float(float wanted)>;
  void set_frame_length(frame_length f) { frame_length_ = std::move(f); }

  /// Whether a window forwards the player's own mouse, keys and touches (not while a replay feeds the input).
  bool live_input() const { return live_input_; }
  void set_live_input(bool on) { live_input_ = on; }

  /// Steps one frame of `delta` seconds (before-frame hooks first, after-frame hooks last).
  void step(float delta = fixed_frame);

  int errors() const { return counter_.count(vx::log_level::error); }
  int warnings() const { return counter_.count(vx::log_level::warning); }
  /// 0 when the run logged no error, else 1.
  int exit_status() const { return errors() == 0 ? 0 : 1; }

  /// The scene, frame, game time, time scale, object counts, log counts and, in a mission, its state.
  nlohmann::json summary();

 private:
  vx::log_counter counter_;
  std::unique_ptr<vx::runtime> world_;
  std::unique_ptr<vx::scene_manager> scenes_;
  std::vector<frame_hook> before_frame_;
  std::vector<frame_hook> after_frame_;
  std::vector<frame_hook> at_end_;
  frame_length frame_length_;
  bool live_input_ = true;
};

}  // namespace app
