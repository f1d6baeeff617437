// Particle costs: one frame of 20 looping systems holding 100 particles each (smoke, fire, dust as a
// destroyed convoy leaves them): emission, motion and the sorted camera-facing quads rebuilt per system.
#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace {

void BM_TwentySystemsOfHundredParticles(benchmark::State& state) {
  vx::runtime world;
  vx::game_object& eye = world.create_object("eye");
  eye.set_tag(vx::name("MainCamera"));
  eye.add_component<vx::camera>();
  eye.transform().set_position({0, 10, -60});
  for (int i = 0; i < 20; ++i) {
    vx::game_object* o;
    {
      vx::runtime::build_scope building(world);
      o = &world.create_object("smoke");
      o->transform().set_position({static_cast<float>(i % 5) * 8 - 16, 0, static_cast<float>(i / 5) * 8});
      o->add_component<vx::mesh_renderer>();
      auto& s = o->add_component<vx::particle_system>();
      s.rate_over_time = 50;  // 2 s lifetimes: 100 live particles each once warm
      s.start_lifetime = {2, 2};
      s.start_speed = {1, 3};
      s.start_size = {0.5f, 2};
      s.end_size = 3;
      s.end_color = {0.3f, 0.3f, 0.3f, 0};
      s.gravity_modifier = -0.1f;
      s.simulation_space = "world";
      s.max_particles = 100;
    }
    world.awaken_tree(*o);
  }
  world.step_frames(180, 1.0f / 60.0f);  // warm: every system at its cap
  for (auto _ : state) {
    eye.transform().rotate({0, 0.1f, 0});  // a turning camera re-sorts the quads every frame
    world.step(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * 20 * 100);
}
BENCHMARK(BM_TwentySystemsOfHundredParticles);

}  // namespace
