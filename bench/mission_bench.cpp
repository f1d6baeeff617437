// Loading a mission level and stepping a busy mission frame, headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/instantiate.h"
#include "engine/content/scene_manager.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/mission_entry.h"
#include "game/mission/shared_state.h"
#include "game/profile/vocabulary.h"

namespace {

struct mission {
  vx::runtime world;
  vx::scene_manager scenes{world};
  explicit mission(int level) {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::register_build_scenes(scenes, vx::assets());
    game::reset_shared_state();
    game::start_mission(scenes, level);
    world.step(1.0f / 60);  // the first frame starts everything, the nav mesh included
  }
};

// Scene switch, level instantiation and the first frame (which builds the nav mesh).
void load_level_30(benchmark::State& state) {
  vx::assets();  // the content database and its parsed prefabs stay warm across iterations
  { mission warm(30); }
  for (auto _ : state) {
    mission m(30);
    benchmark::DoNotOptimize(m.world.object_count());
  }
}
BENCHMARK(load_level_30)->Unit(benchmark::kMillisecond);

// A frame of level 30 with 40 soldiers alive.
void mission_frame_40_soldiers(benchmark::State& state) {
  mission m(30);
  auto soldier = vx::assets().get<vx::prefab>("enemies/soldier_0");
  auto alive = m.world.find_all_with_tag(game::tags::enemy_soldier).size();
  for (size_t i = alive; i < 40; ++i)
    vx::instantiate(m.world, soldier, vx::vec3(static_cast<float>(i % 8) * 4, 0, 60 + static_cast<float>(i / 8) * 4),
                    vx::quat::identity());
  m.world.step(1.0f / 60);
  for (auto _ : state) m.world.step(1.0f / 60);
  state.counters["soldiers"] = static_cast<double>(m.world.find_all_with_tag(game::tags::enemy_soldier).size());
  state.counters["objects"] = static_cast<double>(m.world.object_count());
}
BENCHMARK(mission_frame_40_soldiers)->Unit(benchmark::kMicrosecond);

}  // namespace
