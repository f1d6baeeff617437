// The publisher's start: the Home scene opens the build with its splash, whose policy panel appears after
// 3 s on the first visit of a run and never on a later one; agreeing goes on to the main menu at build
// index 2; a policy-first start hands over to the Policy scene after 2 s. Only the player's own build
// silences the log there; tests and the console keep theirs.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/http.h"
#include "engine/ui/ui_button.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/ShowAD.h"
#include "game/publisher/Splansh2024.h"
#include "game/publisher/VivoStart.h"
#include "host_fixture.h"
#include "tests/support/ui_tap.h"

namespace publisher_test {
namespace {

class start_scenes : public host_world {
 protected:
  start_scenes() { vx::register_build_scenes(scenes, vx::assets()); }

  void click(const char* path) {
    vx::game_object* o = world.find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->active_in_hierarchy()) << path;
    test_support::tap(world, o->transform(), frame);
  }
  // The splash's policy panel, active or not.
  vx::game_object& policy_panel() {
    vx::game_object& splash = world.find_object_of_type<game::Splansh2024>(true)->object();
    for (vx::transform* child : splash.transform().children())
      if (child->object().name() == "policy") return child->object();
    throw std::runtime_error("the splash has no policy panel");
  }
  void wait_seconds(float seconds) { step(static_cast<int>(seconds / frame) + 1); }

  vx::scene_manager scenes{world, &vx::assets()};
};

TEST_F(start_scenes, home_and_policy_come_before_the_main_menu) {
  const char* const order[] = {"Home", "Policy", "main_menu"};
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(order[index]);
    vx::log_capture log;
    scenes.load_scene(index);
    step(2);
    EXPECT_EQ(scenes.active_scene_name(), order[index]);
    EXPECT_EQ(log.count(vx::log_level::error), 0);
  }
}

TEST_F(start_scenes, the_first_visit_shows_the_splash_and_then_the_policy_and_a_later_one_skips_them) {
  vx::log_capture log;
  scenes.load_scene(game::scenes::Home);
  step();
  vx::game_object* splash = world.find("splash");
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->active_self());
  EXPECT_FALSE(policy_panel().active_self());
  wait_seconds(2.9f);
  EXPECT_FALSE(policy_panel().active_self()) << "the policy waits 3 s";
  wait_seconds(0.2f);
  EXPECT_TRUE(policy_panel().active_self());
  EXPECT_TRUE(log.contains("policyShow", vx::log_level::info)) << "tests keep their logs";

  click("splash/policy/refuse_button");
  step();
  EXPECT_EQ(scenes.active_scene_name(), "Home") << "refusing keeps the policy up";
  click("splash/policy/agree_button");
  step();
  EXPECT_EQ(scenes.active_scene_name(), "main_menu");

  scenes.load_scene(game::scenes::Home);
  step();
  auto* again = world.find_object_of_type<game::Splansh2024>(true);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->object().active_self()) << "a later visit in the run skips the splash";
  ASSERT_NE(world.find("home/start_button"), nullptr);
  EXPECT_TRUE(world.find("home/start_button")->active_in_hierarchy());
}

TEST_F(start_scenes, the_host_switches_on_the_homes_region_and_calendar_lookup) {
  scenes.load_scene(game::scenes::Home);
  step();
  auto* area = world.find_object_of_type<game::AreaAdMgr>();
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->gotSpecialDayInfo) << "nothing before the host says so";
  answer("VelEventByAndMgr", "velSetVelEvent", "-1");
  EXPECT_TRUE(area->gotSpecialDayInfo);
  EXPECT_TRUE(area->禁区判断);
  EXPECT_EQ(world.service<vx::http_client>().active_count(), 0u) << "no service address, no request";
}

TEST_F(start_scenes, the_ad_panels_home_button_goes_back_to_the_home_scene) {
  scenes.load_scene(game::scenes::main_menu);
  step();
  build<game::ShowAD>("ad_panel", [](game::ShowAD&) {}).首页();
  step();
  EXPECT_EQ(scenes.active_scene_name(), "Home");
}

TEST_F(start_scenes, only_the_players_build_goes_quiet_at_the_splash) {
  vx::allow_log_silencing(true);
  scenes.load_scene(game::scenes::Home);
  step();
  EXPECT_TRUE(vx::log_silenced());
  vx::allow_log_silencing(false);
  EXPECT_FALSE(vx::log_silenced());
}

TEST_F(start_scenes, a_policy_first_start_hands_over_after_two_seconds_and_agreeing_opens_the_menu) {
  scenes.load_scene(game::scenes::Home);
  step();
  build<game::VivoStart>("vivo_start", [](game::VivoStart& v) { v.m_index = 0; });
  wait_seconds(1.9f);
  EXPECT_EQ(scenes.active_scene_name(), "Home");
  wait_seconds(0.2f);
  EXPECT_EQ(scenes.active_scene_name(), "Policy");
  wait_seconds(3);
  EXPECT_EQ(scenes.active_scene_name(), "Policy") << "the policy scene's own start does not move on";
  click("policy_page/agree_button");
  step();
  EXPECT_EQ(scenes.active_scene_name(), "main_menu");
}

TEST_F(start_scenes, the_home_start_button_plays_on_from_the_recorded_level) {
  struct level_case {
    int level;
    bool recorded;
    const char* scene;
  };
  // The build has mission scene "1" only; a later level has no scene of its own and is refused.
  const level_case cases[] = {{0, false, "1"}, {0, true, "1"}, {4, true, "Home"}};
  game::Splansh2024::isNoFirst = true;  // the splash has had its turn this run; it would cover the button
  for (const level_case& c : cases) {
    SCOPED_TRACE(c.level);
    if (c.recorded) prefs().set_int(game::keys::Level, c.level);
    scenes.load_scene(game::scenes::Home);
    step();
    vx::log_capture log;
    click("home/start_button");
    step();
    EXPECT_EQ(scenes.active_scene_name(), c.scene);
    EXPECT_EQ(log.contains("no scene \"5\""), c.level == 4);
  }
}

}  // namespace
}  // namespace publisher_test
