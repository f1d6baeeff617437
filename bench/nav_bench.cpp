// Navigation costs: building the nav mesh of a 300 x 300 m level with 200 boxes (a level load), one
// frame of 50 agents walking that level, and planning one walk across it.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/mat4.h"
#include "engine/math/quat.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation.h"

namespace {

constexpr float level_half = 150;

/// Ground of 300 x 300 m with its top at y = 0 and `boxes` crates, walls and sheds turned at random.
vx::nav_geometry level(int boxes) {
  vx::nav_geometry g;
  g.add_box(vx::trs({0, -0.5f, 0}, {}, vx::vec3::one()), {}, {2 * level_half, 1, 2 * level_half});
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-level_half + 10, level_half - 10), side(1, 8), tall(0.5f, 4),
      turn(0, 90);
  for (int i = 0; i < boxes; ++i) {
    vx::vec3 size{side(random), tall(random), side(random)};
    vx::vec3 at{across(random), size.y / 2, across(random)};
    g.add_box(vx::trs(at, vx::quat::euler(0, turn(random), 0), vx::vec3::one()), {}, size);
  }
  return g;
}

void nav_build_300m_level_200_boxes(benchmark::State& state) {
  vx::nav_geometry g = level(200);
  int polygons = 0;
  for (auto _ : state) {
    vx::nav_mesh mesh = vx::nav_mesh::build(g);
    polygons = mesh.polygon_count();
    benchmark::DoNotOptimize(polygons);
  }
  state.counters["polygons"] = polygons;
}
// Tiles are built on worker threads, so wall time is what a level load waits.
BENCHMARK(nav_build_300m_level_200_boxes)->Unit(benchmark::kMillisecond)->UseRealTime();

void nav_calculate_path_across_the_level(benchmark::State& state) {
  vx::nav_mesh mesh = vx::nav_mesh::build(level(200));
  for (auto _ : state) {
    auto path = mesh.calculate_path({-level_half + 2, 0, -level_half + 2}, {level_half - 2, 0, level_half - 2});
    benchmark::DoNotOptimize(path.data());
  }
}
BENCHMARK(nav_calculate_path_across_the_level)->Unit(benchmark::kMicrosecond);

// Each agent walks to a random point 20 to 60 m away and, once there, is sent on to the next, so the
// frames measured mix walking with the occasional new plan as a mission does.
void nav_50_agents_one_frame(benchmark::State& state) {
  vx::runtime world;
  world.service<vx::navigation>().set_mesh(std::make_shared<const vx::nav_mesh>(vx::nav_mesh::build(level(200))));
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-level_half + 5, level_half - 5), reach(20, 60), heading(0, 360);
  auto next_goal = [&](vx::vec3 from) {
    vx::vec3 step = vx::quat::euler(0, heading(random), 0) * vx::vec3::forward() * reach(random);
    return vx::vec3{vx::clamp(from.x + step.x, -level_half + 5, level_half - 5), 0,
                    vx::clamp(from.z + step.z, -level_half + 5, level_half - 5)};
  };
  std::vector<vx::nav_mesh_agent*> agents;
  for (int i = 0; i < 50; ++i) {
    vx::game_object& o = world.create_object("soldier");
    o.transform().set_position({across(random), 0, across(random)});
    agents.push_back(&o.add_component<vx::nav_mesh_agent>());
  }
  world.step(1.0f / 60);
  for (auto _ : state) {
    for (vx::nav_mesh_agent* a : agents)
      if (!a->has_path()) a->set_destination(next_goal(a->transform().position()));
    world.step(1.0f / 60);
  }
}
BENCHMARK(nav_50_agents_one_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
