// The store inside a mission, as the mission scene carries it: game time stands while it is open, a
// purchase reaches the HUD's item buttons at once, and after the mission's end its Play replays the level
// behind the loading screen.
#include <gtest/gtest.h>

#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/mission_entry.h"
#include "game/mission/store_item_controller.h"
#include "game/profile/vocabulary.h"
#include "menu_fixture.h"

namespace frontend_test {
namespace {

namespace keys = game::keys;

class mission_store : public menu_world {
 protected:
  // The balances are set before the mission starts, so its scene loads with them: 100 coins and 1
  // medic pack, from which the tests work out their figures.
  void SetUp() override {
    prefs().set_int(keys::total_coins, 100);
    prefs().set_int(keys::medic_pack_count, 1);
    game::start_mission(scenes, 1);
    step();
    hud = world.find_object_of_type<game::InGameGUI>();
    ASSERT_NE(hud, nullptr);
    // The opening pan, then the objective's OK.
    for (int i = 0; i < 3000 && !hud->mission_objective_panel->active_self(); ++i) step();
    ASSERT_TRUE(hud->mission_objective_panel->active_self());
    tap("/mission_objective/panel/ok_button");
  }
  // Ends the mission by the player's death and waits up to 120 frames for the fail panel, whose
  // buy button is the tests' way into the store.
  void lose() {
    hud->object().get_component<game::GameManager>()->player_dead();
    for (int i = 0; i < 120 && !hud->is_game_ended; ++i) step();
    ASSERT_TRUE(hud->level_fail_panel->active_self());
  }
  // A raw pointer that holds while the mission scene stays loaded; a test that reloads the scene
  // needs vx::ref to watch it.
  game::InGameGUI* hud = nullptr;
};

TEST_F(mission_store, a_purchase_reaches_the_hud_items_at_once) {
  lose();
  tap("/mission_result/level_fail_panel/buy_button");
  ASSERT_TRUE(shown("/store_canvas/store_panel"));
  EXPECT_EQ(world.time_scale(), 0.0f);
  tap("/store_canvas/store_panel/packs/medic_pack_small");
  EXPECT_EQ(prefs().get_int(keys::total_coins), 70);
  EXPECT_EQ(prefs().get_int(keys::medic_pack_count), 4);
  // The item controller and the HUD hold their own counts beside the saved one; all three must
  // reach 1 + 3 = 4 without a scene reload.
  EXPECT_EQ(world.find_object_of_type<game::store_item_controller>()->medic_pack_count, 4);
  EXPECT_EQ(hud->total_medic_packs, 4);
  tap("/store_canvas/store_panel/back_button");
  EXPECT_TRUE(shown("/mission_result/level_fail_panel"));
  EXPECT_EQ(world.time_scale(), 1.0f);
}

TEST_F(mission_store, too_few_coins_show_the_shortfall_panel_over_the_store) {
  // 10 coins are below the armour pack's price of 150.
  prefs().set_int(keys::total_coins, 10);
  lose();
  tap("/mission_result/level_fail_panel/buy_button");
  tap("/store_canvas/store_panel/packs/armour_pack");
  EXPECT_TRUE(shown("/store_canvas/not_enough_panel"));
  EXPECT_EQ(prefs().get_int(keys::total_coins), 10);
  tap("/store_canvas/not_enough_panel/ok_button");
  EXPECT_TRUE(shown("/store_canvas/store_panel"));
}

TEST_F(mission_store, play_after_the_end_replays_the_level) {
  lose();
  tap("/mission_result/level_fail_panel/buy_button");
  tap("/store_canvas/store_panel/play_button");
  EXPECT_TRUE(shown("/loading_screen"));
  // Scene name and level number are the same before and after a replay. The ref turning empty once
  // the old object is destroyed is what shows that the scene was loaded anew.
  const vx::ref<game::InGameGUI> old_hud(hud);
  for (int i = 0; i < 600 && old_hud; ++i) step();
  EXPECT_FALSE(old_hud) << "the mission scene was loaded again";
  step();
  EXPECT_NE(world.find_object_of_type<game::InGameGUI>(), nullptr);
  EXPECT_EQ(scenes.active_scene_name(), game::mission_scene);
  EXPECT_EQ(game::current_level(), 1);
}

}  // namespace
}  // namespace frontend_test
