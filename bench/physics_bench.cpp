// Ray casts against a level of 2,000 static boxes, the cost of adding those boxes, and one physics step
// over that level with a few falling bodies.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"

namespace {

constexpr int level_boxes = 2000;

/// A 100 x 100 level: a ground slab and 2,000 boxes of mixed sizes under one root, as a level file makes.
void build_level(vx::runtime& world) {
  vx::game_object& root = world.create_object("env");
  vx::game_object& ground = world.create_object("ground", &root.transform());
  ground.transform().set_position({0, -0.5f, 0});
  ground.add_component<vx::box_collider>().set_size({100, 1, 100});
  for (int i = 1; i < level_boxes; ++i) {
    vx::game_object& o = world.create_object("block", &root.transform());
    o.transform().set_position(
        {vx::rng().range(-48.0f, 48.0f), vx::rng().range(0.0f, 6.0f), vx::rng().range(-48.0f, 48.0f)});
    o.transform().set_euler_angles({0, vx::rng().range(0.0f, 90.0f), 0});
    o.transform().set_local_scale(
        {vx::rng().range(0.5f, 3.0f), vx::rng().range(0.5f, 3.0f), vx::rng().range(0.5f, 3.0f)});
    o.add_component<vx::box_collider>();
  }
}

void add_2000_static_box_colliders(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<vx::runtime>(7);
    world->service<vx::physics_world>();
    state.ResumeTiming();
    build_level(*world);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * level_boxes);
}
BENCHMARK(add_2000_static_box_colliders)->Unit(benchmark::kMillisecond);

void raycast_against_2000_static_boxes(benchmark::State& state) {
  vx::runtime world(7);
  vx::physics_world& physics = world.service<vx::physics_world>();
  build_level(world);
  // A sniper's rays: from a vantage point above the level, 1,500 long, everything but layer 8.
  std::vector<vx::vec3> directions;
  for (int i = 0; i < 256; ++i)
    directions.push_back(normalize(vx::vec3{vx::rng().range(-1.0f, 1.0f), vx::rng().range(-0.6f, -0.05f), 1}));
  vx::raycast_hit hit;
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    hits += physics.raycast({0, 20, -60}, directions[i++ & 255], 1500, ~(1u << 8), hit);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(raycast_against_2000_static_boxes);

void fixed_step_over_2000_static_boxes(benchmark::State& state) {
  vx::runtime world(7);
  build_level(world);
  for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
    vx::game_object& o = world.create_object("barrel");
    o.transform().set_position({vx::rng().range(-40.0f, 40.0f), 12, vx::rng().range(-40.0f, 40.0f)});
    o.add_component<vx::sphere_collider>();
    o.add_component<vx::rigid_body>();
  }
  vx::physics_world& physics = world.service<vx::physics_world>();
  for (auto _ : state) physics.fixed_step(0.02f);
}
BENCHMARK(fixed_step_over_2000_static_boxes)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The part of a step spent noticing code moves: one fingerprint compare per static collider.
void sync_scan_over_2000_static_boxes(benchmark::State& state) {
  vx::runtime world(7);
  build_level(world);
  vx::physics_world& physics = world.service<vx::physics_world>();
  for (auto _ : state) physics.sync_transforms();
}
BENCHMARK(sync_scan_over_2000_static_boxes)->Unit(benchmark::kMicrosecond);

}  // namespace
