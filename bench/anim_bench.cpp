// Animation costs: evaluating one frame of 100 soldier-like animators (conditions checked every frame,
// exit-time transitions and blends under way).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/anim_assets.h"
#include "engine/anim/anim_system.h"
#include "engine/anim/animator.h"
#include "engine/core/runtime.h"

namespace {

// Idle, walk, look around, fire, reload and die: looping states left on float and bool parameters, clips
// left at their exit times, and an any-state death.
constexpr const char* soldier_controller = R"({
  "parameters": [{"name": "mover_speed", "type": "float", "default": 0.1},
                 {"name": "scared_run", "type": "bool"},
                 {"name": "rand_idle", "type": "int"},
                 {"name": "shoot", "type": "trigger"},
                 {"name": "die", "type": "bool"}],
  "states": [{"name": "idle", "length": 1.2, "loop": true},
             {"name": "walk", "length": 0.8, "loop": true, "speed_parameter": "mover_speed"},
             {"name": "look", "tag": "look_here_there_tag", "length": 2},
             {"name": "fire", "tag": "firing_stand_tag", "length": 0.4},
             {"name": "reload", "length": 1.5},
             {"name": "die", "length": 2}],
  "transitions": [
    {"from": "any_state", "to": "die", "conditions": [{"parameter": "die"}]},
    {"from": "idle", "to": "walk", "duration": 0.2,
     "conditions": [{"parameter": "mover_speed", "mode": "greater", "threshold": 0.11}]},
    {"from": "idle", "to": "look", "exit_time": 0.9, "duration": 0.1,
     "conditions": [{"parameter": "rand_idle", "mode": "equals", "threshold": 0}]},
    {"from": "look", "to": "fire", "exit_time": 1, "duration": 0.1},
    {"from": "walk", "to": "fire", "duration": 0.1, "conditions": [{"parameter": "scared_run"}, {"parameter": "shoot"}]},
    {"from": "walk", "to": "idle", "duration": 0.2,
     "conditions": [{"parameter": "mover_speed", "mode": "less", "threshold": 0.11}]},
    {"from": "fire", "to": "reload", "exit_time": 1, "duration": 0.1},
    {"from": "reload", "to": "idle", "exit_time": 0.95, "duration": 0.2}]})";

void BM_EvaluateHundredAnimators(benchmark::State& state) {
  vx::runtime world;
  auto controller = vx::asset_ref<vx::animator_controller>(vx::parse_controller(soldier_controller, "bench"));
  for (int i = 0; i < 100; ++i) {
    auto& a = world.create_object("soldier").add_component<vx::animator>();
    a.controller = controller;
    a.speed = 0.9f + 0.002f * static_cast<float>(i);  // spread the soldiers over different states
  }
  world.step(1.0f / 60.0f);
  auto& anim = world.service<vx::anim_system>();
  for (auto _ : state) anim.frame_update();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(anim.animator_count()));
}
BENCHMARK(BM_EvaluateHundredAnimators);

}  // namespace
