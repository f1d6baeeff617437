// The committed main menu: the scene the policy agreement leads to (build index 2), loading without a logged error with its links,
// banner and sharer; the way from Play through mission, level, weapon panel and store into the mission
// scene (which carries the links and the sharer too) and home again; the panels each button leads to.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/url_check.h"
#include "game/frontend/main_menu_1.h"
#include "game/mission/mission_entry.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/Share.h"
#include "game/publisher/banner_ads_implmentation.h"
#include "game/publisher/links.h"
#include "menu_fixture.h"

namespace frontend_test {
namespace {

class menu_scene : public menu_world {};

TEST_F(menu_scene, follows_the_policy_and_loads_with_its_publisher_objects) {
  vx::log_capture log;
  scenes.load_scene(2);
  step(2);
  EXPECT_EQ(scenes.active_scene_name(), "main_menu");
  EXPECT_EQ(log.count(vx::log_level::error), 0);
  EXPECT_EQ(log.count(vx::log_level::warning), 0);
  ASSERT_NE(world.find_object_of_type<game::links>(), nullptr);
  ASSERT_NE(world.find_object_of_type<game::Share>(), nullptr);
  auto* ad = world.find_object_of_type<game::banner_ads_implmentation>();
  ASSERT_NE(ad, nullptr);
  EXPECT_FALSE(ad->banner.empty());
  EXPECT_EQ(banners.calls().at(0), "create " + ad->banner);
  for (const std::string* link : {&game::links::rate_us_link, &game::links::more_games_link,
                                  &game::links::more_games_link1, &game::links::privacy_link, &game::links::fb_link})
    EXPECT_EQ(vx::url_refusal(*link), "") << "\"" << *link << "\"";
}

// Play, the first mission, level 1, the weapon panel's Next, the store's Play: the loading screen takes
// over and the mission scene starts level 1; its home button leads back to the menu.
TEST_F(menu_scene, the_way_into_a_mission_goes_through_every_panel) {
  open_menu();
  vx::log_capture log;
  tap("/menu/main_menu_panel/play_button");
  EXPECT_TRUE(shown("/menu/mission_selection_panel"));
  EXPECT_TRUE(shown("/menu/level_selection_panel"));
  EXPECT_FALSE(shown("/menu/close_btn"));
  tap("/menu/mission_selection_panel/mission_1/unlocked");
  tap("/menu/level_selection_panel/level_1/open");
  EXPECT_EQ(game::current_level(), 1);
  EXPECT_TRUE(shown("/menu/Weapon_Selection"));
  EXPECT_FALSE(shown("/menu/level_selection_panel"));
  tap("/menu/Weapon_Selection/next_button");
  EXPECT_TRUE(shown("/menu/store_panel"));
  tap("/menu/store_panel/play_button");
  EXPECT_TRUE(shown("/loading_screen"));
  for (int i = 0; i < 600 && scenes.active_scene_name() != game::mission_scene; ++i) step();
  ASSERT_EQ(scenes.active_scene_name(), game::mission_scene);
  step(2);
  EXPECT_EQ(game::current_level(), 1);
  EXPECT_EQ(log.count(vx::log_level::error), 0);
  EXPECT_NE(world.find_object_of_type<game::links>(), nullptr);
  EXPECT_NE(world.find_object_of_type<game::Share>(), nullptr);
  scenes.load_scene("main_menu");
  step();
  EXPECT_TRUE(shown("/menu/main_menu_panel/play_button")) << "the way home";
}

// Each back button returns to the panel before it; the weapon panel's back leads to the level grid.
TEST_F(menu_scene, back_buttons_return_to_the_panel_before) {
  open_menu();
  tap("/menu/main_menu_panel/settings_button");
  EXPECT_TRUE(shown("/menu/setting_menu_panel"));
  EXPECT_FALSE(shown("/menu/main_menu_panel"));
  tap("/menu/setting_menu_panel/back_button");
  EXPECT_TRUE(shown("/menu/main_menu_panel"));
  EXPECT_TRUE(shown("/menu/close_btn"));
  tap("/menu/main_menu_panel/play_button");
  tap("/menu/level_selection_panel/level_1/open");
  tap("/menu/Weapon_Selection/back_button");
  EXPECT_TRUE(shown("/menu/level_selection_panel"));
  EXPECT_FALSE(shown("/menu/mission_selection_panel"));
  tap("/menu/level_selection_panel/back_button");
  EXPECT_TRUE(shown("/menu/mission_selection_panel"));
  tap("/menu/mission_selection_panel/back_button");
  EXPECT_TRUE(shown("/menu/main_menu_panel"));
  EXPECT_FALSE(shown("/menu/level_selection_panel"));
}

// The header's store button remembers the panel it was pressed on; back returns there without the
// weapon panel coming up.
TEST_F(menu_scene, the_store_opened_from_the_settings_returns_to_them) {
  open_menu();
  tap("/menu/main_menu_panel/settings_button");
  tap("/menu/header/items_add");
  ASSERT_TRUE(shown("/menu/store_panel"));
  tap("/menu/store_panel/back_button");
  EXPECT_FALSE(shown("/menu/store_panel"));
  EXPECT_TRUE(shown("/menu/setting_menu_panel"));
  EXPECT_FALSE(shown("/menu/Weapon_Selection"));
}

}  // namespace
}  // namespace frontend_test
