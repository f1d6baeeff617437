// CPU cost of preparing a frame for the GPU: planning the draws of a level-sized view (2000 surfaces of
// a dozen meshes and textures, a tenth of them see-through, a few glows) and the world and normal
// matrices of a 400-object scene with figures three parents deep.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/render/draw_batches.h"
#include "engine/render/mesh.h"
#include "engine/render/surface_transform.h"
#include "engine/render/texture.h"

namespace {

// Prepares synthetic scenes and times two pieces of per-frame CPU work on them. level_view draws
// its entries from a fixed seed, and plan_a_level_view plans that same list in each iteration.
// surface_matrices_of_a_scene builds a hierarchy once, then recomputes the matrices of all its
// parts on each pass.
std::vector<vx::draw_entry> level_view(size_t count) {
  // Static because the returned keys hold the addresses of these textures after the function ends.
  static const vx::texture textures[4];
  std::mt19937 random(7);
  std::uniform_real_distribution<float> distance(1, 800);
  std::vector<vx::draw_entry> out;
  for (size_t i = 0; i < count; ++i) {
    vx::batch_key key;
    key.shape = vx::mesh::primitive(static_cast<vx::primitive_kind>(random() % 4)).get();
    key.image = random() % 3 == 0 ? nullptr : &textures[random() % 4];
    // Of 20 values, 0 to 16 give opaque (85%), 17 and 18 alpha (10%), and 19 additive (5%).
    const unsigned kind = random() % 20;
    key.blend = kind < 17 ? vx::blend_mode::opaque : kind < 19 ? vx::blend_mode::alpha : vx::blend_mode::additive;
    out.push_back({key, distance(random), i});
  }
  return out;
}

void plan_a_level_view(benchmark::State& state) {
  const std::vector<vx::draw_entry> view = level_view(2000);
  size_t batches = 0;
  for (auto _ : state) {
    // A fresh copy gives each pass the same starting order, whatever planning does to its
    // argument; the time measured includes this copy.
    std::vector<vx::draw_entry> entries = view;
    batches = vx::plan_draws(entries).size();
    benchmark::DoNotOptimize(batches);
  }
  state.counters["batches"] = static_cast<double>(batches);
}
BENCHMARK(plan_a_level_view);

void surface_matrices_of_a_scene(benchmark::State& state) {
  vx::runtime world;
  std::vector<vx::transform*> parts;
  for (int figure = 0; figure < 100; ++figure) {
    vx::game_object& root = world.create_object("figure");
    root.transform().set_position_and_rotation({float(figure), 0, 5}, vx::quat::euler({0, float(figure * 7), 0}));
    vx::transform* parent = &root.transform();
    for (int depth = 0; depth < 3; ++depth) {
      vx::game_object& limb = world.create_object("limb", parent);
      limb.transform().set_local_position({0, 0.4f, 0.1f});
      limb.transform().set_local_scale({0.3f, 0.8f, 0.3f});
      // Each limb becomes the parent of the next, so the figure is a chain and not three siblings.
      parts.push_back(parent = &limb.transform());
    }
    // Three limbs and a root for each of 100 figures give 400 transforms; one iteration covers
    // them all.
    parts.push_back(&root.transform());
  }
  for (auto _ : state) {
    for (vx::transform* t : parts) {
      const vx::mat4 model = vx::world_matrix(*t);
      benchmark::DoNotOptimize(vx::normal_matrix(model));
    }
  }
  state.counters["objects"] = static_cast<double>(parts.size());
}
BENCHMARK(surface_matrices_of_a_scene);

}  // namespace
