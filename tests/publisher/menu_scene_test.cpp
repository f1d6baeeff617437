// The committed main menu: the scene the policy agreement leads to (build index 2), loading without a
// logged error with its links, banner and sharer, and its Play button starting level 1 of the mission
// scene, which carries the links and the sharer too.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/url_check.h"
#include "game/mission/mission_entry.h"
#include "game/publisher/Share.h"
#include "game/publisher/banner_ads_implmentation.h"
#include "game/publisher/links.h"
#include "publisher_fixture.h"
#include "tests/support/ui_tap.h"

namespace publisher_test {
namespace {

// Loads the real main menu from the registered build scenes and checks that it arrives with its
// publisher objects, then taps Play and checks the mission that follows. The scene manager works
// on the fixture's world, so objects are found by type or name after each load. Preferences are
// kept in memory, which keeps a saved profile out of the result.
class menu_scene : public publisher_world {
 protected:
  menu_scene() {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::register_build_scenes(scenes, vx::assets());
  }
  vx::scene_manager scenes{world, &vx::assets()};
};

TEST_F(menu_scene, follows_the_policy_and_loads_with_its_publisher_objects) {
  // Capturing starts before the load, so messages logged while the scene is being built are
  // counted as well.
  vx::log_capture log;
  scenes.load_scene(2);
  // The links are settled at the component's start and not just at its creation, so the scene has
  // to run before they are read.
  step(2);
  EXPECT_EQ(scenes.active_scene_name(), "main_menu");
  EXPECT_EQ(log.count(vx::log_level::error), 0);
  EXPECT_EQ(log.count(vx::log_level::warning), 0);
  ASSERT_NE(world.find_object_of_type<game::links>(), nullptr);
  ASSERT_NE(world.find_object_of_type<game::Share>(), nullptr);
  auto* ad = world.find_object_of_type<game::banner_ads_implmentation>();
  ASSERT_NE(ad, nullptr);
  EXPECT_FALSE(ad->banner.empty());
  // The first recorded SDK call must create a banner with the id stored in the scene, so an id
  // that was lost on loading would show here.
  EXPECT_EQ(banners.calls().at(0), "create " + ad->banner);
  // The check returns the reason for refusing an address, so an empty result means that the link
  // would be opened.
  for (const std::string* link : {&game::links::rate_us_link, &game::links::more_games_link,
                                  &game::links::more_games_link1, &game::links::privacy_link, &game::links::fb_link})
    EXPECT_EQ(vx::url_refusal(*link), "") << "\"" << *link << "\"";
}

TEST_F(menu_scene, play_starts_level_one_and_the_mission_has_links_and_a_sharer) {
  scenes.load_scene("main_menu");
  step();
  vx::game_object* play = world.find("play_button");
  ASSERT_NE(play, nullptr);
  // Capturing begins after the menu has loaded, so the error count covers just the tap and the
  // mission's loading.
  vx::log_capture log;
  test_support::tap(world, play->transform(), frame);
  step();
  EXPECT_EQ(scenes.active_scene_name(), game::mission_scene);
  EXPECT_EQ(game::current_level(), 1);
  EXPECT_EQ(log.count(vx::log_level::error), 0);
  EXPECT_NE(world.find_object_of_type<game::links>(), nullptr);
  EXPECT_NE(world.find_object_of_type<game::Share>(), nullptr);
  // Returning by name from the mission shows that the menu can be loaded a second time in the same
  // world.
  scenes.load_scene("main_menu");
  step();
  EXPECT_NE(world.find("play_button"), nullptr) << "the way home";
}

}  // namespace
}  // namespace publisher_test
