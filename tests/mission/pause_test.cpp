// Pausing and resuming a mission: the HUD's pause and resume operations (time, mode, panels, ad banner,
// click sound, missing partners), the Escape key that drives them in each game state, and the mission
// scene wired so that Escape pauses and the pause panel's resume button resumes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/back_key.h"
#include "game/profile/vocabulary.h"
#include "mission_fixture.h"
#include "tests/support/ui_tap.h"

namespace mission_test {
namespace {

class pause_world : public mission_world {
 protected:
  /// A HUD with its panels as a playing mission has them, an ad object and a main camera that clicks.
  void build_hud() {
    begin_scene();
    gui = &add_hud(false);
    hud_panel = &world.create_object("ingame_penel");
    pause_panel = &world.create_object("pause_panel");
    more_games = &world.create_object("more_game_panal");
    pause_panel->set_active(false);
    gui->ingame_penel = hud_panel;
    gui->pause_panel = pause_panel;
    gui->more_game_panal = more_games;
    vx::game_object& ads = world.create_object("ads");
    ads.set_tag(game::tags::ads_obj);
    ad = &ads.add_component<ad_probe>();
    add_listener(game::tags::MainCamera, "main camera").add_component<vx::camera>();
    end_scene();
    world.step(frame);
  }

  /// Presses Escape for one frame, then lets it go.
  void press_escape() {
    auto& input = world.service<vx::input_system>();
    input.inject_key(vx::key::escape, true);
    world.step(frame);
    input.inject_key(vx::key::escape, false);
    world.step(frame);
  }

  size_t clicks() const { return events_named("play_click_sound").size(); }

  /// A finger's press and release on the centre of the button at `path` below `panel`.
  void tap(const char* path, vx::game_object& panel) {
    vx::transform* button = panel.transform().find(path);
    ASSERT_NE(button, nullptr) << path;
    test_support::tap(world, *button, frame, 7);
  }

  game::InGameGUI* gui = nullptr;
  vx::game_object* hud_panel = nullptr;
  vx::game_object* pause_panel = nullptr;
  vx::game_object* more_games = nullptr;
  ad_probe* ad = nullptr;
};

TEST_F(pause_world, pause_and_resume_by_name_swap_time_mode_panels_and_banner) {
  build_hud();
  EXPECT_FALSE(more_games->active_self()) << "hidden from the HUD's creation";
  clear_events();

  ASSERT_TRUE(world.send_message(gui->object(), vx::name("paused_btn_pressed"))) << "buttons bind it by name";
  EXPECT_EQ(world.time_scale(), 0.0f);
  EXPECT_EQ(gui->Mode, 1);
  EXPECT_FALSE(hud_panel->active_self());
  EXPECT_TRUE(pause_panel->active_self());
  EXPECT_TRUE(more_games->active_self());
  EXPECT_EQ(ad->lines(), (std::vector<std::string>{game::msg::show_banner.str(), game::msg::start_ad.str()}));
  EXPECT_EQ(clicks(), 1u);

  ASSERT_TRUE(world.send_message(gui->object(), vx::name("resume_pressed")));
  EXPECT_EQ(world.time_scale(), 1.0f);
  EXPECT_EQ(gui->Mode, 0);
  EXPECT_TRUE(hud_panel->active_self());
  EXPECT_FALSE(pause_panel->active_self());
  EXPECT_FALSE(more_games->active_self());
  EXPECT_EQ(ad->lines(), (std::vector<std::string>{game::msg::show_banner.str(), game::msg::start_ad.str(),
                                                   game::msg::hide_banner.str()}));
  EXPECT_EQ(clicks(), 2u);
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

TEST_F(pause_world, without_panels_ads_or_camera_pause_and_resume_still_stop_and_run_the_game) {
  begin_scene();
  game::InGameGUI& hud = add_hud(false);
  end_scene();
  world.step(frame);
  hud.paused_btn_pressed();
  EXPECT_EQ(world.time_scale(), 0.0f);
  EXPECT_EQ(hud.Mode, 1);
  hud.resume_pressed();
  EXPECT_EQ(world.time_scale(), 1.0f);
  EXPECT_EQ(hud.Mode, 0);
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
  EXPECT_EQ(logs.count(vx::log_level::warning), 0);
}

struct escape_case {
  const char* name;
  int mode;
  float time_scale;
  bool hud_panel_up;
  int mode_after;
  float time_scale_after;
};

class escape_key : public pause_world, public testing::WithParamInterface<escape_case> {};

TEST_P(escape_key, pauses_only_a_running_game_and_resumes_a_paused_one) {
  const escape_case& c = GetParam();
  build_hud();
  gui->object().add_component<game::back_key>();
  world.step(frame);
  gui->Mode = c.mode;
  world.set_time_scale(c.time_scale);
  hud_panel->set_active(c.hud_panel_up);
  press_escape();
  EXPECT_EQ(gui->Mode, c.mode_after);
  EXPECT_EQ(world.time_scale(), c.time_scale_after);
}

INSTANTIATE_TEST_SUITE_P(game_states, escape_key,
                         testing::Values(escape_case{"playing_pauses", 0, 1, true, 1, 0},
                                         escape_case{"paused_resumes", 1, 0, false, 0, 1},
                                         escape_case{"objective_panel_holding_time_stays", 0, 0, true, 0, 0},
                                         escape_case{"opening_pan_without_hud_panel_stays", 0, 1, false, 0, 1},
                                         escape_case{"mission_over_stays", 2, 1, true, 2, 1},
                                         escape_case{"not_started_stays", -1, 0, true, -1, 0}),
                         case_name{});

TEST_F(pause_world, a_held_escape_pauses_once_and_a_second_press_resumes) {
  build_hud();
  gui->object().add_component<game::back_key>();
  world.step(frame);
  auto& input = world.service<vx::input_system>();
  input.inject_key(vx::key::escape, true);
  for (int i = 0; i < 5; ++i) world.step(frame);
  EXPECT_EQ(gui->Mode, 1) << "holding the key must not flip the pause every frame";
  input.inject_key(vx::key::escape, false);
  world.step(frame);
  press_escape();
  EXPECT_EQ(gui->Mode, 0);
  EXPECT_EQ(world.time_scale(), 1.0f);
}

TEST_F(pause_world, without_a_mission_the_back_key_does_nothing) {
  begin_scene();
  world.create_object("menu").add_component<game::back_key>();
  end_scene();
  world.step(frame);
  press_escape();
  EXPECT_EQ(world.time_scale(), 1.0f);
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

// The mission scene as shipped: Escape after the objective pauses behind the pause panel, a tap on the
// panel's resume button (bound by the scene to the HUD) resumes, and the controls' pause button pauses.
TEST_F(pause_world, the_mission_scene_pauses_and_resumes_from_escape_and_its_buttons) {
  vx::install_assets(std::make_unique<vx::asset_db>());
  game::GameManager::level_no = 1;
  vx::scene_manager scenes(world, &vx::assets());
  vx::register_build_scenes(scenes, vx::assets());
  scenes.load_scene("1");
  world.step(frame);
  vx::game_object* hud_object = world.find_with_tag(game::tags::ingamegui);
  ASSERT_NE(hud_object, nullptr);
  auto& hud = *hud_object->get_component<game::InGameGUI>();
  ASSERT_TRUE(hud.pause_panel && hud.ingame_penel) << "the scene wires both panels";
  for (int i = 0; i < 600 && !hud.mission_objective_panel->active_self(); ++i) world.step(frame);
  hud.mission_objective_ok_pressed();
  world.step(frame);

  press_escape();
  EXPECT_EQ(hud.Mode, 1);
  EXPECT_EQ(world.time_scale(), 0.0f);
  EXPECT_TRUE(hud.pause_panel->active_in_hierarchy());
  EXPECT_FALSE(hud.ingame_penel->active_self());

  tap("resume_button", *hud.pause_panel);
  EXPECT_EQ(hud.Mode, 0);
  EXPECT_EQ(world.time_scale(), 1.0f);
  EXPECT_FALSE(hud.pause_panel->active_self());
  EXPECT_TRUE(hud.ingame_penel->active_self());

  // A touch player has no Escape: the controls carry a pause button bound to the same step.
  tap("pause_button", *hud.ingame_penel);
  EXPECT_EQ(hud.Mode, 1);
  EXPECT_EQ(world.time_scale(), 0.0f);
  EXPECT_TRUE(hud.pause_panel->active_in_hierarchy());
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

}  // namespace
}  // namespace mission_test
