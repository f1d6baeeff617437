// The front end, headless: from nothing loaded to a main menu that takes taps, and from the store's Play
// through the loading screen into the mission's first frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/player_prefs.h"
#include "game/frontend/store_selection.h"
#include "game/mission/mission_entry.h"
#include "game/mission/shared_state.h"
#include "game/profile/vocabulary.h"

namespace {

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct menu {
  vx::runtime world;
  vx::scene_manager scenes{world};
  menu() {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::register_build_scenes(scenes, vx::assets());
    game::reset_shared_state();
    scenes.load_scene(game::scenes::main_menu);
    world.step(1.0f / 60);  // the first frame starts the menu: its defaults, its locks, its captions
  }
};

// A start as the game makes it: the content database cold (every prefab and table read afresh), the menu
// scene loaded and its first frame run.
void menu_from_a_cold_start(benchmark::State& state) {
  for (auto _ : state) {
    vx::install_assets(nullptr);
    menu m;
    benchmark::DoNotOptimize(m.world.object_count());
  }
}
BENCHMARK(menu_from_a_cold_start)->Unit(benchmark::kMillisecond)->Iterations(5);

// The store's Play in the menu until the mission's first frame, as a player gets there: the work of every
// frame of the switch, in all and at worst.
void menu_to_mission_through_the_loading_screen(benchmark::State& state) {
  double worst_ms = 0, total_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    menu m;
    vx::game_object* menu_root = m.world.find("menu");
    vx::transform* panel = menu_root ? menu_root->transform().find("store_panel") : nullptr;
    if (!panel) {
      state.SkipWithError("the menu scene has no store_panel under its menu");
      return;
    }
    game::choose_level(30);
    panel->object().set_active(true);
    auto* store = panel->object().get_component<game::store_selection>();
    state.ResumeTiming();
    const double started = thread_cpu_ms();
    store->play_btn_pressed();
    for (int n = 0; n < 600 && m.scenes.active_scene_name() != game::mission_scene; ++n) {
      const double before = thread_cpu_ms();
      m.world.step(1.0f / 60);
      worst_ms = std::max(worst_ms, thread_cpu_ms() - before);
    }
    const double before = thread_cpu_ms();
    m.world.step(1.0f / 60);
    worst_ms = std::max(worst_ms, thread_cpu_ms() - before);
    total_ms += thread_cpu_ms() - started;
  }
  state.counters["worst_frame_ms"] = worst_ms;
  state.counters["switch_ms"] = total_ms / static_cast<double>(state.iterations());
}
BENCHMARK(menu_to_mission_through_the_loading_screen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
