// Content costs: instantiating a ten-object prefab (the spawners' hot path), cloning a ten-object scene
// template, and reading the prefab's JSON once.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/content/clone.h"
#include "engine/content/instantiate.h"
#include "engine/content/prefab.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace {

// A small component with one field of each simple sort: a number, a vector and a reference to an
// object.
class bench_mover : public vx::behaviour {
  VX_COMPONENT(bench_mover)
 public:
  float speed = 0;
  vx::vec3 direction;
  vx::ref<vx::game_object> target;
};

// The heavier component: it refers to another component and holds a list of references, so
// building it means resolving several targets.
class bench_rig : public vx::behaviour {
  VX_COMPONENT(bench_rig)
 public:
  int health = 0;
  vx::ref<bench_mover> mover;
  std::vector<vx::ref<vx::transform>> points;
};

// The names given here are the keys used in the JSON texts below, so renaming a field means
// changing both.
void bench_mover::describe(vx::type_builder<bench_mover>& t) {
  t.field<&bench_mover::speed>("speed")
      .field<&bench_mover::direction>("direction")
      .field<&bench_mover::target>("target");
}
void bench_rig::describe(vx::type_builder<bench_rig>& t) {
  t.field<&bench_rig::health>("health").field<&bench_rig::mover>("mover").field<&bench_rig::points>("points");
}
VX_REGISTER_COMPONENT(bench_mover)
VX_REGISTER_COMPONENT(bench_rig)

// A soldier-like tree: a root and nine descendants, fourteen components, references between them.
constexpr const char* soldier_json = R"({"name": "soldier", "tag": "Enemy",
  "components": [{"type": "bench_rig", "health": 100, "mover": "@.:bench_mover",
                  "points": ["@hips/spine/head", "@muzzle", "@muzzle/flash"]},
                 {"type": "bench_mover", "speed": 3.5, "direction": [0, 0, 1], "target": "@hips/spine/head"}],
  "children": [
    {"name": "hips", "position": [0, 1, 0], "children": [
      {"name": "spine", "position": [0, 0.4, 0], "components": [{"type": "bench_mover", "target": "@.."}],
       "children": [{"name": "head", "position": [0, 0.5, 0], "components": [{"type": "bench_mover"}]}]},
      {"name": "leg_l", "components": [{"type": "bench_mover", "target": "@../.."}]},
      {"name": "leg_r", "components": [{"type": "bench_mover", "target": "@../.."}]}]},
    {"name": "arm_l", "components": [{"type": "bench_mover"}]},
    {"name": "arm_r", "components": [{"type": "bench_mover"}]},
    {"name": "muzzle", "position": [0, 1.4, 0.6], "components": [{"type": "bench_rig", "mover": "@/soldier"}],
     "children": [{"name": "flash", "active": false, "components": [{"type": "bench_mover"}]}]}]})";

// Adds the prefab as text and then gets it by its short name, so the benchmarks need no asset
// files on disk.
std::shared_ptr<const vx::prefab> soldier_prefab(vx::asset_db& db) {
  db.add_text("prefabs/soldier.json", soldier_json);
  return db.get<vx::prefab>("soldier").shared();
}

// Clears the built objects every so often, off the clock, so the runtime stays small.
void clear_now_and_then(benchmark::State& state, vx::runtime& world, int& built) {
  // Counts calls, not objects: the 256th call clears the world and starts again from 0. With ten
  // objects a call, about 2560 pile up at most. Clearing this rarely also keeps down the number of
  // timer pauses, which have a cost of their own.
  if (++built < 256) return;
  state.PauseTiming();
  world.unload_scene_objects();
  built = 0;
  state.ResumeTiming();
}

// The prefab is parsed before the loop, so the timing covers building the objects and not reading
// the JSON.
void BM_InstantiatePrefab10(benchmark::State& state) {
  vx::runtime world;
  vx::asset_db db("/nonexistent");
  auto soldier = soldier_prefab(db);
  int built = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&vx::instantiate(world, *soldier, {1, 0, 30}, vx::quat::identity()));
    clear_now_and_then(state, world, built);
  }
  // Counts objects, so the reported rate is objects per second: 1000 iterations of the ten-object
  // prefab make 10000 items.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(soldier->object_count()));
}
BENCHMARK(BM_InstantiatePrefab10);

void BM_CloneSceneObject10(benchmark::State& state) {
  vx::runtime world;
  vx::asset_db db("/nonexistent");
  vx::game_object& original = vx::instantiate(world, *soldier_prefab(db));
  // Keeps the template through unload_scene_objects; without this the first clearing would take
  // away the object the next iteration clones.
  world.dont_destroy_on_load(original);
  int built = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&vx::instantiate(world, original, {1, 0, 30}, vx::quat::identity()));
    clear_now_and_then(state, world, built);
  }
  // The 10 is the root and nine descendants of soldier_json, and has to follow any change to that
  // tree.
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_CloneSceneObject10);

// No item count is set here, so the result reads as time per whole prefab.
void BM_ParsePrefab10(benchmark::State& state) {
  vx::asset_db db("/nonexistent");
  for (auto _ : state) benchmark::DoNotOptimize(vx::prefab::parse(soldier_json, "soldier", db, "soldier"));
}
BENCHMARK(BM_ParsePrefab10);

// One object with many components, read and built: the cost per component should not grow with their
// number. Every component but the last refers to the last one, as components on one object often do.
std::string many_components_json(int64_t count) {
  std::string json = R"({"name": "crowded", "components": [)";
  // Writes count - 1 rigs, and the line below closes the list with the one mover they refer to:
  // 125 gives 124 rigs and a mover. A count of 1 or less gives the mover alone.
  for (int64_t i = 0; i + 1 < count; ++i) json += R"({"type": "bench_rig", "health": 1, "mover": "@.:bench_mover"}, )";
  return json + R"({"type": "bench_mover", "speed": 1}]})";
}

void BM_ParseManyComponents(benchmark::State& state) {
  vx::asset_db db("/nonexistent");
  // Built before the loop, to keep the string building out of the timing.
  const std::string json = many_components_json(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(vx::prefab::parse(json, "crowded", db, "crowded"));
  // Items are components, so a cost that grows in step with their number shows as an equal rate at
  // every size.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Each size doubles the one before, so with a steady cost per component the time should about
// double as well.
BENCHMARK(BM_ParseManyComponents)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_InstantiateManyComponents(benchmark::State& state) {
  vx::runtime world;
  vx::asset_db db("/nonexistent");
  auto crowded = vx::prefab::parse(many_components_json(state.range(0)), "crowded", db, "crowded");
  for (auto _ : state) {
    benchmark::DoNotOptimize(&vx::instantiate(world, *crowded, {0, 0, 0}, vx::quat::identity()));
    // Cleared after every build, unlike in clear_now_and_then: at 1000 components an object, 256
    // builds would leave 256000 of them alive.
    state.PauseTiming();
    world.unload_scene_objects();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstantiateManyComponents)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
