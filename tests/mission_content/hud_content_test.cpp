// The HUD on the real mission scene: a timed level left alone is lost when the countdown reaches 00:00,
// the success panel's Next loads the following level behind the loading screen, Home without a menu
// scene hands control back, and the item buttons with nothing left open the store and come back.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_text.h"
#include "game/frontend/loading_text.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/mission_entry.h"
#include "game/profile/vocabulary.h"
#include "tests/support/ui_tap.h"

namespace {

using namespace game;

// One step is a sixtieth of a second, so the loop limits below read as time: 120 steps are 2
// seconds and 3000 are 50.
constexpr float frame = 1.0f / 60;

// Tests call play first, because it sets hud. That pointer belongs to the loaded scene, so after a
// reload find_hud must run again before hud is used.
class hud_scene : public testing::Test {
 protected:
  hud_scene() {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::register_build_scenes(scenes, vx::assets());
  }

  /// Starts `level` and plays through the opening pan and the objective's OK.
  void play(int level) {
    game::start_mission(scenes, level);
    find_hud();
    // The wait ends as soon as the objective panel shows; the limit only keeps a stuck opening
    // from hanging the test.
    for (int i = 0; i < 3000 && !hud->mission_objective_panel->active_self(); ++i) world.step(frame);
    // A failed ASSERT in a helper leaves only the helper, so the test body carries on after it.
    ASSERT_TRUE(hud->mission_objective_panel->active_self());
    tap(*hud->mission_objective_panel, "ok_button");
  }

  void find_hud() { hud = world.find_with_tag(tags::ingamegui)->get_component<InGameGUI>(); }

  void tap(vx::game_object& panel, const char* path) {
    vx::transform* button = panel.transform().find(path);
    ASSERT_NE(button, nullptr) << path;
    test_support::tap(world, *button, frame);
  }

  /// Wins the mission as the high-value target's death does, and waits for the result panel.
  void win() {
    // The GameManager sits on the same object as the HUD. The call does not end the game at once;
    // is_game_ended is awaited for up to 2 seconds.
    hud->object().get_component<GameManager>()->game_won_called();
    for (int i = 0; i < 120 && !hud->is_game_ended; ++i) world.step(frame);
    ASSERT_TRUE(hud->level_success_panel->active_self());
  }

  vx::log_capture logs;
  vx::runtime world;
  vx::scene_manager scenes{world, &vx::assets()};
  InGameGUI* hud = nullptr;
};

TEST_F(hud_scene, a_timed_level_left_idle_is_lost_at_00_00_and_pays_nothing) {
  // A balance other than zero is set before the level starts, so a loss that paid or took coins
  // would show as a value other than 30.
  vx::player_prefs::current().set_int(keys::total_coins, 30);
  play(3);
  ASSERT_TRUE(hud->timer_image->active_self()) << "level 3 is timed";
  // Allows 7800 frames, 130 simulated seconds, for the countdown to run out.
  for (int i = 0; i < 60 * 130 && !hud->is_game_ended; ++i) world.step(frame);
  ASSERT_TRUE(hud->is_game_ended);
  EXPECT_FALSE(hud->game_status);
  EXPECT_EQ(hud->time_remain_text->text, "00:00");
  EXPECT_TRUE(hud->level_fail_panel->active_self());
  EXPECT_FALSE(hud->level_success_panel->active_self());
  EXPECT_EQ(vx::player_prefs::current().get_int(keys::total_coins), 30);
  // Mode changes about a second after the end, so 70 frames leave a margin of 10.
  for (int i = 0; i < 70; ++i) world.step(frame);
  EXPECT_EQ(hud->Mode, 2);
}

TEST_F(hud_scene, an_untimed_level_hides_the_countdown) {
  play(1);
  EXPECT_FALSE(hud->timer_image->active_self());
}

TEST_F(hud_scene, next_on_the_success_panel_loads_level_2_behind_the_loading_screen) {
  play(1);
  win();
  EXPECT_TRUE(hud->level_success_panel->transform().find("next_button")->object().active_self());
  EXPECT_TRUE(hud->level_success_panel->transform().find("restart_button"));
  EXPECT_TRUE(hud->level_success_panel->transform().find("home_button"));
  tap(*hud->level_success_panel, "next_button");
  // Unlike a raw pointer, the ref turns false once its object is destroyed, which is how the loop
  // below notices that the old scene has gone.
  vx::ref<vx::game_object> loading = hud->loading_obj;
  ASSERT_TRUE(loading);
  EXPECT_TRUE(loading->active_self());
  bool held_at_99 = false;
  for (int i = 0; i < 300 && loading; ++i) {
    world.step(frame);
    // The step may have just destroyed the loading screen, so it is checked again before its
    // component is read.
    if (!loading) break;
    // The label is sampled on every frame while the screen lives, and a single frame showing 99%
    // is enough.
    if (auto* screen = loading->get_component<loading_text>(); screen && screen->percentage_loaded)
      held_at_99 |= screen->percentage_loaded->text == "99%";
  }
  EXPECT_TRUE(held_at_99);
  // The levels share scene "1", so the scene name stays the same and only the level number tells
  // that Next moved on.
  EXPECT_EQ(scenes.active_scene_name(), "1");
  EXPECT_EQ(GameManager::level_no, 2);
  EXPECT_EQ(game::current_level(), 2);
  world.step(frame);
  find_hud();
  EXPECT_EQ(hud->level_no, 2);
  EXPECT_FALSE(hud->loading_obj->active_self()) << "the new scene starts without the loading screen";
}

TEST_F(hud_scene, home_without_a_menu_scene_hands_control_back) {
  // The test needs the load of the menu to fail, which it can only do while that scene is not in
  // the build list.
  if (scenes.has_scene(scenes::main_menu)) GTEST_SKIP() << "the menu scene exists";
  play(1);
  win();
  tap(*hud->level_success_panel, "home_button");
  for (int i = 0; i < 5; ++i) world.step(frame);
  // The failed load must leave a log entry naming the scene, and the loading screen must be taken
  // down again.
  EXPECT_TRUE(logs.contains("main_menu"));
  EXPECT_FALSE(hud->loading_obj->active_self());
  EXPECT_TRUE(hud->level_success_panel->active_self()) << "the result screen is usable again";
}

TEST_F(hud_scene, the_failure_panel_has_restart_home_and_buy) {
  play(1);
  hud->object().get_component<GameManager>()->player_dead();
  for (int i = 0; i < 120 && !hud->is_game_ended; ++i) world.step(frame);
  ASSERT_TRUE(hud->level_fail_panel->active_self());
  for (const char* b : {"restart_button", "home_button", "buy_button"})
    EXPECT_NE(hud->level_fail_panel->transform().find(b), nullptr) << b;
  tap(*hud->level_fail_panel, "buy_button");
  ASSERT_TRUE(hud->store_panel->active_self());
  tap(*hud->store_panel, "back_button");
  EXPECT_FALSE(hud->store_panel->active_self());
  EXPECT_TRUE(hud->level_fail_panel->active_self());
}

TEST_F(hud_scene, air_strike_with_none_left_opens_the_store_and_back_returns_to_play) {
  play(1);
  // All three item counts are zeroed before the tap, since a remaining air strike would not lead
  // to the store.
  hud->set_items_gui_values(0, 0, 0);
  vx::game_object& items = *world.find("hud_info");
  tap(items, "air_strike_button");
  ASSERT_TRUE(hud->store_panel->active_self());
  EXPECT_FALSE(hud->ingame_penel->active_self());
  // The store stops game time while it is open, so its back button has to answer a tap at time
  // scale 0.
  EXPECT_EQ(world.time_scale(), 0.0f);
  tap(*hud->store_panel, "back_button");
  EXPECT_FALSE(hud->store_panel->active_self());
  EXPECT_TRUE(hud->ingame_penel->active_self());
  EXPECT_EQ(world.time_scale(), 1.0f);
}

// A drag across the look area; returns how far the view's forward direction moved.
float drag_turn(vx::runtime& world) {
  const vx::vec3 before = vx::camera::main()->transform().forward();
  auto& input = world.service<vx::input_system>();
  input.inject_touch(3, vx::touch_phase::began, {500, 360});
  world.step(frame);
  for (int i = 1; i <= 20; ++i) {
    // Moves 10 units a frame along a level line, from x 500 to x 700 in 20 frames, so the view
    // gets a steady drag rather than one jump.
    input.inject_touch(3, vx::touch_phase::moved, {500.0f + 10.0f * static_cast<float>(i), 360});
    world.step(frame);
  }
  input.inject_touch(3, vx::touch_phase::ended, {700, 360});
  world.step(frame);
  // This is the distance between two direction vectors; for a small turn it is close to the angle
  // in radians, so 0.01 is a little over half a degree.
  return (vx::camera::main()->transform().forward() - before).length();
}

TEST_F(hud_scene, the_look_stops_one_second_after_the_end) {
  play(1);
  ASSERT_GT(drag_turn(world), 0.01f) << "a drag turns the view while playing";
  hud->object().get_component<GameManager>()->player_dead();
  // If the mode switched early, this loop would stop at once and the check after it would fail.
  // The second loop gives another 60 frames, so the switch must fall between 1 and 2 seconds after
  // the death.
  for (int i = 0; i < 60 && hud->Mode != 2; ++i) world.step(frame);
  EXPECT_NE(hud->Mode, 2) << "not before a second has passed";
  for (int i = 0; i < 60 && hud->Mode != 2; ++i) world.step(frame);
  ASSERT_EQ(hud->Mode, 2);
  // Uncovered again, the look area would take the drag; only the mode keeps the view still.
  hud->level_fail_panel->set_active(false);
  hud->ingame_penel->set_active(true);
  EXPECT_LT(drag_turn(world), 1e-4f);
}

TEST_F(hud_scene, restart_plays_the_same_level_again) {
  play(4);
  hud->object().get_component<GameManager>()->player_dead();
  for (int i = 0; i < 120 && !hud->is_game_ended; ++i) world.step(frame);
  tap(*hud->level_fail_panel, "restart_button");
  // Level and scene name are the same after a restart, so the death of the old HUD object is the
  // proof that the scene was really loaded again.
  vx::ref<vx::game_object> old_hud = hud->object();
  for (int i = 0; i < 300 && old_hud; ++i) world.step(frame);
  ASSERT_FALSE(old_hud) << "the scene was loaded again";
  world.step(frame);
  find_hud();
  EXPECT_EQ(hud->level_no, 4);
  EXPECT_FALSE(hud->is_game_ended);
}

}  // namespace
