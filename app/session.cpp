/*
 * Builds one run of the game, steps it and takes it down again. The constructor sets the
 * process-wide state first, then makes the runtime and the scene manager that works on it. A scene
 * is loaded next, by level, name or build index, and each step runs the world between two sets of
 * hooks, which receive the session itself.
 */
#include "app/session.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "app/frame_stats.h"
#include "app/input_tape.h"
#include "app/mission_summary.h"
#include "app/publisher_host.h"
#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/content_error.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "game/mission/mission_entry.h"
#include "game/mission/shared_state.h"
#include "game/profile/vocabulary.h"

namespace app {
namespace {

// An inactive object is dropped before its children are pushed, so its whole subtree goes
// uncounted.
size_t count_active(const vx::runtime& world) {
  size_t n = 0;
  std::vector<vx::game_object*> stack = world.root_objects();
  while (!stack.empty()) {
    vx::game_object* o = stack.back();
    stack.pop_back();
    if (!o->active_in_hierarchy()) continue;
    ++n;
    for (vx::transform* c : o->transform().children()) stack.push_back(&c->object());
  }
  return n;
}

// The whole text must be used up: "12" gives 12, while "12b", " 12", "+12" and "" give nothing.
std::optional<int> whole_number(std::string_view text) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

}  // namespace

session::session(const options& opts, bool windowed) {
  // Set before anything is built; load_start reads the flag back.
  vx::application::set_headless(!windowed);
  // One process may hold several runs (tests, console scripts); each starts from a fresh game state.
  game::reset_shared_state();
  install_publisher_host();
  world_ = std::make_unique<vx::runtime>(opts.seed);
  attach_stats(*world_, opts);
  scenes_ = std::make_unique<vx::scene_manager>(*world_);
  vx::register_build_scenes(*scenes_, vx::assets());
  // Comes last because it is handed the session, whose world() and scenes() need both pointers
  // set.
  install_input_tape(*this, opts);
}

session::~session() {
  // The hooks run while the scenes and the runtime still exist. The scene manager then goes before
  // the runtime it was built on.
  for (auto& hook : at_end_) hook(*this);
  scenes_.reset();
  world_.reset();
}

bool session::load_start(const options& opts) {
  try {
    if (opts.level) {
      start_level(*opts.level);
    } else if (opts.scene_given || vx::application::headless()) {
      load_scene(opts.scene);
    } else {
      load_scene(game::scenes::main_menu);
    }
    return true;
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "vantorix: %s\n", e.what());
  } catch (const vx::content_error& e) {
    std::fprintf(stderr, "vantorix: cannot load the scene: %s\n", e.what());
  }
  return false;
}

void session::load_scene(std::string_view name) {
  // Names win over numbers: a scene called "3" is found before build index 3.
  if (scenes_->has_scene(name)) {
    scenes_->load_scene(name);
    return;
  }
  if (std::optional<int> index = whole_number(name); index && scenes_->has_scene_index(*index)) {
    scenes_->load_scene(*index);
    return;
  }
  throw std::invalid_argument("no scene named '" + std::string(name) + "' in scenes/build.json");
}

void session::start_level(int level) { game::start_mission(*scenes_, level); }

void session::step(float delta) {
  for (auto& hook : before_frame_) hook(*this);
  // The length is asked for after the before-frame hooks, so one set by a hook already holds for
  // this frame.
  world_->step(frame_length_ ? frame_length_(delta) : delta);
  for (auto& hook : after_frame_) hook(*this);
}

nlohmann::json session::summary() {
  nlohmann::json out = {
      {"scene", scenes_->active_scene_name()},
      {"frames", world_->frame_count()},
      {"game_time", world_->time()},
      {"time_scale", world_->time_scale()},
      {"objects", world_->object_count()},
      {"active_objects", count_active(*world_)},
      {"errors", errors()},
      {"warnings", warnings()},
  };
  nlohmann::json mission = mission_summary(*world_);
  if (!mission.empty()) out["mission"] = mission;
  return out;
}

}  // namespace app
