// Figure posing costs: one frame of the pose drivers of 40 soldier figures (the content's rifleman), spread
// over idle, walking, aiming, blends and falls, after their animators have run.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/anim_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/pose_driver.h"
#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace {

void BM_PoseFortyFigures(benchmark::State& state) {
  vx::runtime world;
  auto soldier = vx::assets().get<vx::prefab>("enemies/soldier_0");
  std::vector<vx::pose_driver*> drivers;
  std::vector<vx::animator*> animators;
  for (int i = 0; i < 40; ++i) {
    vx::game_object& s = vx::instantiate(world, soldier, {float(i % 8) * 2, 0, float(i / 8) * 2}, {});
    drivers.push_back(s.get_component<vx::pose_driver>());
    animators.push_back(s.get_component<vx::animator>());
  }
  world.step(1.0f / 60);
  for (int i = 0; i < 40; ++i) {
    vx::animator& a = *animators[i];
    switch (i % 4) {
      case 1: a.set_float("mover_speed", 0.2f); break;
      case 2: a.set_bool("attack", true); break;
      case 3: a.set_bool("die", true); break;
      default: break;
    }
  }
  world.step_frames(10, 1.0f / 60);  // some blends still under way, the falls begun
  auto& anim = world.service<vx::anim_system>();
  for (auto _ : state) {
    anim.frame_update();  // keeps the figures moving, so each pass poses a new frame
    for (vx::pose_driver* d : drivers) d->late_update();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(drivers.size()));
}
BENCHMARK(BM_PoseFortyFigures)->Unit(benchmark::kMicrosecond);

}  // namespace
