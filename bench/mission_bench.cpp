// Loading a mission level and stepping a busy mission frame, headless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/instantiate.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/player_prefs.h"
#include "game/enemies/enemy_bullet_mover.h"
#include "game/enemies/enemy_weapon_controller.h"
#include "game/frontend/loading_text.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/enemy_spawner.h"
#include "game/mission/mission_entry.h"
#include "game/mission/player_queries.h"
#include "game/mission/shared_state.h"
#include "game/player/player_damage_controller.h"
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

// A frame of level 30 with 40 soldiers alive, of every kind, alarmed: running to cover and attack points on
// the nav mesh and straight, animating and firing.
void mission_frame_40_soldiers(benchmark::State& state) {
  mission m(30);
  std::vector<vx::vec3> starts;
  if (vx::game_object* group = m.world.find("soldier_starts"))
    for (vx::transform* start : group->transform().children()) starts.push_back(start->position());
  if (starts.empty()) {
    state.SkipWithError("the level's map has no soldier starts");
    return;
  }
  const size_t alive = m.world.find_all_with_tag(game::tags::enemy_soldier).size();
  for (size_t i = alive; i < 40; ++i) {
    const size_t start = i % starts.size();
    const float ring = static_cast<float>(i / starts.size());
    const vx::vec3 at = starts[start] + vx::vec3{ring * 1.2f, 0, ring * 0.8f};
    auto kind = vx::assets().get<vx::prefab>("enemies/soldier_" + std::to_string(i % 7));
    vx::game_object& soldier = vx::instantiate(m.world, kind, at, vx::quat::identity());
    m.world.send_message(soldier, game::msg::my_spawn_id, static_cast<int>(start));
  }
  m.world.step_frames(30, 1.0f / 60);
  for (vx::game_object* soldier : m.world.find_all_with_tag(game::tags::enemy_soldier))
    m.world.send_message(*soldier, game::msg::start_shooting, {}, vx::send_mode::dont_require_receiver);
  m.world.step_frames(120, 1.0f / 60);
  for (auto _ : state) m.world.step(1.0f / 60);
  state.counters["soldiers"] = static_cast<double>(m.world.find_all_with_tag(game::tags::enemy_soldier).size());
  state.counters["objects"] = static_cast<double>(m.world.object_count());
}
BENCHMARK(mission_frame_40_soldiers)->Unit(benchmark::kMicrosecond);

// A frame of level 30 under fire: 40 soldiers alive, a helicopter and a humvee firing at the player, and
// 30 enemy projectiles in flight (topped up each frame, as the guns' own shots land).
void mission_frame_under_fire(benchmark::State& state) {
  mission m(30);
  auto soldier = vx::assets().get<vx::prefab>("enemies/soldier_0");
  auto bullet = vx::assets().get<vx::prefab>("weapons/enemy_bullet");
  for (size_t i = m.world.find_all_with_tag(game::tags::enemy_soldier).size(); i < 40; ++i)
    vx::instantiate(m.world, soldier, vx::vec3(static_cast<float>(i % 8) * 4, 0, 60 + static_cast<float>(i / 8) * 4),
                    vx::quat::identity());
  // The spawner's own calls, as after a wave: the vehicles enter at the level's entry points.
  if (auto* spawner = m.world.find_object_of_type<game::enemy_spawner>()) {
    spawner->make_heli();
    spawner->make_humvee();
  }
  m.world.step(1.0f / 60);
  for (auto* gun : m.world.find_objects_of_type<game::enemy_weapon_controller>()) gun->start_firing();
  vx::game_object* player = m.world.find_with_tag(game::tags::Player);
  auto* body = player ? player->get_component<game::player_damage_controller>() : nullptr;
  const vx::vec3 far_away = (player ? player->transform().position() : vx::vec3{}) + vx::vec3{0, 0, -5000};
  const auto top_up = [&] {
    if (body) body->overall_damage = -1e9f;  // the player must outlive the measurement
    for (size_t n = m.world.find_objects_of_type<game::enemy_bullet_mover>().size(); n < 30; ++n) {
      vx::game_object& b = vx::instantiate(m.world, bullet, {0, 20, 120}, vx::quat::identity());
      b.get_component<game::enemy_bullet_mover>()->target = far_away;
    }
  };
  top_up();
  m.world.step(1.0f / 60);
  for (auto _ : state) {
    state.PauseTiming();
    top_up();
    state.ResumeTiming();
    m.world.step(1.0f / 60);
  }
  state.counters["soldiers"] = static_cast<double>(m.world.find_all_with_tag(game::tags::enemy_soldier).size());
  state.counters["projectiles"] = static_cast<double>(m.world.find_objects_of_type<game::enemy_bullet_mover>().size());
  state.counters["vehicles"] = static_cast<double>(game::living_vehicles(m.world).size());
}
BENCHMARK(mission_frame_under_fire)->Unit(benchmark::kMicrosecond);

// Work done by this thread so far, in milliseconds: unlike the wall clock, it does not count the time other
// processes of a busy machine took from us.
double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Next from level 29 to level 30 through the loading screen, as the HUD does it: the work every frame of the
// switch took, in all and at worst (the screen must never freeze the game for long), up to and with the new
// mission's first frame.
void next_level_through_the_loading_screen(benchmark::State& state) {
  double worst_ms = 0, total_ms = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    mission m(29);
    vx::game_object* hud = m.world.find_with_tag(game::tags::ingamegui);
    vx::ref<game::InGameGUI> old_hud = hud ? hud->get_component<game::InGameGUI>() : nullptr;
    vx::game_object* screen = old_hud ? old_hud->loading_obj.get() : nullptr;
    auto* loader = screen ? screen->get_component<game::loading_text>() : nullptr;
    if (!loader) {
      state.SkipWithError("the HUD of scene 1 has no loading screen with a loading_text");
      return;
    }
    state.ResumeTiming();
    const double started = thread_cpu_ms();
    game::choose_level(30);
    screen->set_active(true);
    loader->start_loading(game::mission_scene);
    // Until the old mission is gone and the new one has run its first frame (which builds its nav mesh).
    uint64_t first_new_frame = 0;
    for (int n = 0; n < 600 && (!first_new_frame || m.world.frame_count() <= first_new_frame); ++n) {
      if (!old_hud && !first_new_frame) first_new_frame = m.world.frame_count();
      const double before = thread_cpu_ms();
      m.world.step(1.0f / 60);
      const double ms = thread_cpu_ms() - before;
      worst_ms = std::max(worst_ms, ms);
      ++frames;
    }
    total_ms += thread_cpu_ms() - started;
  }
  state.counters["worst_frame_ms"] = worst_ms;
  state.counters["switch_ms"] = total_ms / static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(next_level_through_the_loading_screen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
