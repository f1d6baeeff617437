// The objective panel's OK: play resumes, the objective gives way to the controls and the tutorial panel,
// the ad banner is hidden when an ad object exists, and only the first press counts.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/profile/vocabulary.h"
#include "mission_fixture.h"

namespace mission_test {
namespace {

struct ok_case {
  const char* name;
  int tut;
  bool with_ads;
  bool tutorial_shown;
  int level = 1;
};

class objective_ok : public mission_world, public testing::WithParamInterface<ok_case> {
 protected:
  void build(bool with_ads) {
    begin_scene();
    gui = &add_hud(false);
    objective = &world.create_object("objective");
    controls = &world.create_object("controls");
    tutorial = &world.create_object("tutorial_panel");
    controls->set_active(false);
    tutorial->set_active(false);
    gui->mission_objective_panel = objective;
    gui->ingame_panel = controls;
    gui->tutorial_panel = tutorial;
    if (with_ads) {
      vx::game_object& ads = world.create_object("ads");
      ads.set_tag(game::tags::ads_obj);
      banner = &ads.add_component<ad_probe>();
    }
    end_scene();
    world.step(frame);
    world.set_time_scale(0);  // as the opening pan leaves it
  }

  game::InGameGUI* gui = nullptr;
  vx::game_object* objective = nullptr;
  vx::game_object* controls = nullptr;
  vx::game_object* tutorial = nullptr;
  ad_probe* banner = nullptr;
};

TEST_P(objective_ok, resumes_play_and_swaps_the_panels) {
  const ok_case& c = GetParam();
  vx::player_prefs::current().set_int(game::keys::tut, c.tut);
  game::GameManager::level_no = c.level;
  build(c.with_ads);
  ASSERT_TRUE(world.send_message(gui->object(), vx::name("mission_objective_ok_pressed")))
      << "the button binds the operation by name";
  EXPECT_EQ(world.time_scale(), 1.0f);
  EXPECT_FALSE(objective->active_self());
  EXPECT_TRUE(controls->active_self());
  EXPECT_EQ(tutorial->active_self(), c.tutorial_shown);
  if (banner) {
    EXPECT_EQ(banner->count(game::msg::hide_banner), 1);
  }
  EXPECT_TRUE(gui->once_pressed);
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

INSTANTIATE_TEST_SUITE_P(tutorial_steps, objective_ok,
                         testing::Values(ok_case{"fresh_profile_with_ads", 0, true, true},
                                         ok_case{"tutorial_done_without_ads", 5, false, false},
                                         ok_case{"tutorial_at_zoom_button_step", 2, true, true},
                                         // left while setting the zoom: the panel must show, or the rifle's
                                         // report finds no tutorial and the step never moves on
                                         ok_case{"tutorial_left_while_setting_the_zoom", 3, true, true},
                                         // the tutorial teaches on level 1 only
                                         ok_case{"fresh_profile_on_a_later_level", 0, true, false, 9}),
                         case_name{});

TEST_F(objective_ok, a_second_press_changes_nothing) {
  build(true);
  gui->mission_objective_ok_pressed();
  objective->set_active(true);
  world.set_time_scale(0);
  gui->mission_objective_ok_pressed();
  EXPECT_EQ(world.time_scale(), 0.0f);
  EXPECT_TRUE(objective->active_self());
  EXPECT_EQ(banner->count(game::msg::hide_banner), 1);
}

TEST_F(objective_ok, unset_panels_are_tolerated) {
  begin_scene();
  game::InGameGUI& hud = add_hud(false);
  end_scene();
  world.set_time_scale(0);
  hud.mission_objective_ok_pressed();
  EXPECT_EQ(world.time_scale(), 1.0f);
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

}  // namespace
}  // namespace mission_test
