#include "app/headless.h"

#include "app/frame_stats.h"
#include "app/mission_summary.h"
#include "game/mission/GameManager.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/content_error.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace app {
namespace {

constexpr float fixed_frame = 1.0f / 60.0f;

size_t count_active(const vx::runtime& world) {
  size_t n = 0;
  for (vx::game_object* root : world.root_objects()) {
    std::vector<vx::game_object*> stack{root};
    while (!stack.empty()) {
      vx::game_object* o = stack.back();
      stack.pop_back();
      if (!o->active_in_hierarchy()) continue;
      ++n;
      for (vx::transform* c : o->transform().children()) stack.push_back(&c->object());
    }
  }
  return n;
}

}  // namespace

int run_headless(const options& opts) {
  vx::log_counter counter;
  vx::runtime world(opts.seed);
  attach_stats(world, opts);
  vx::scene_manager scenes(world);
  try {
    vx::register_build_scenes(scenes, vx::assets());
    if (!scenes.has_scene(opts.scene)) {
      std::fprintf(stderr, "vantorix: no scene named '%s' in scenes/build.json\n", opts.scene.c_str());
      return 2;
    }
    if (opts.level) game::GameManager::level_no = *opts.level;
    scenes.load_scene(opts.scene);
  } catch (const vx::content_error& e) {
    std::fprintf(stderr, "vantorix: cannot load scene '%s': %s\n", opts.scene.c_str(), e.what());
    return 3;
  }
  world.step_frames(opts.frames, fixed_frame);

  nlohmann::json summary = {
      {"scene", scenes.active_scene_name()},
      {"frames", world.frame_count()},
      {"game_time", world.time()},
      {"objects", world.object_count()},
      {"active_objects", count_active(world)},
      {"errors", counter.count(vx::log_level::error)},
      {"warnings", counter.count(vx::log_level::warning)},
  };
  nlohmann::json mission = mission_summary(world);
  if (!mission.empty()) summary["mission"] = mission;
  std::printf("%s\n", summary.dump().c_str());
  return counter.count(vx::log_level::error) == 0 ? 0 : 1;
}

}  // namespace app
