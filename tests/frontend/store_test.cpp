// The menu's store as committed: packs add their items for their price, armour is sold once until it is
// taken, a coin gain while the store is open is never overwritten, back returns where the store was opened
// from, and the free-coins button is there for the rewarded video.
#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "game/frontend/store_selection.h"
#include "game/mission/show_values.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/GetCoin.h"
#include "menu_fixture.h"

namespace frontend_test {
namespace {

namespace keys = game::keys;

class store : public menu_world {
 protected:
  // The coins are set after the menu has loaded and before the store opens, and 400 covers any one
  // pack bought below. Opening the store from the header makes the main menu the panel that back
  // returns to.
  void SetUp() override {
    open_menu();
    prefs().set_int(keys::total_coins, 400);
    tap("/menu/header/items_add");
    ASSERT_TRUE(shown("/menu/store_panel"));
  }
  void buy(const std::string& pack) { tap("/menu/store_panel/packs/" + pack); }
  int pref(std::string_view key) { return prefs().get_int(key); }
};

struct pack_case {
  std::string pack;
  std::string_view count_key;
  int added, price;
};

class pack_purchase : public store, public testing::WithParamInterface<pack_case> {};

TEST_P(pack_purchase, adds_its_items_for_its_price) {
  const pack_case& c = GetParam();
  // Read first, so the check does not depend on the count the profile starts with: 2 medic packs
  // would become 12 with the large pack.
  const int before = pref(c.count_key);
  buy(c.pack);
  EXPECT_EQ(pref(c.count_key), before + c.added);
  EXPECT_EQ(pref(keys::total_coins), 400 - c.price);
  EXPECT_EQ(at("/menu/header/coins/value").get_component<vx::ui_text>()->text, std::to_string(400 - c.price))
      << "the coin count in view follows the purchase";
}

INSTANTIATE_TEST_SUITE_P(menu, pack_purchase,
                         testing::Values(pack_case{"medic_pack_small", keys::medic_pack_count, 3, 30},
                                         pack_case{"medic_pack_large", keys::medic_pack_count, 10, 80},
                                         pack_case{"air_strike_small", keys::air_strike_count, 2, 40},
                                         pack_case{"air_strike_large", keys::air_strike_count, 6, 100}),
                         [](const testing::TestParamInfo<pack_case>& p) { return p.param.pack; });

// Armour costs 150: 400 - 150 = 250, the second tap charges nothing, and once a mission has taken
// the armour the third leaves 250 - 150 = 100. armour_selected is 0 while armour is held; setting
// it to -1 is what opens the sale again.
TEST_F(store, armour_is_sold_once_until_it_is_taken_into_a_mission) {
  buy("armour_pack");
  EXPECT_EQ(pref(keys::total_coins), 250);
  EXPECT_EQ(pref(keys::armour_selected), 0);
  EXPECT_EQ(pref(keys::armour_equipped), 1);
  buy("armour_pack");
  EXPECT_EQ(pref(keys::total_coins), 250) << "armour already held charges nothing";
  prefs().set_int(keys::armour_selected, -1);  // the mission took it
  buy("armour_pack");
  EXPECT_EQ(pref(keys::total_coins), 100);
}

TEST_F(store, a_reward_paid_while_the_store_is_open_stays_paid) {
  // The store was opened with 400 coins. A purchase reckoned from that figure would write 370;
  // reckoned from the saved balance it gives 900 - 30 = 870, and the packs go from 7 to 10.
  prefs().set_int(keys::total_coins, 900);
  prefs().set_int(keys::medic_pack_count, 7);
  buy("medic_pack_small");
  EXPECT_EQ(pref(keys::total_coins), 870);
  EXPECT_EQ(pref(keys::medic_pack_count), 10);
  // The balance can also fall while the store is open: 20 is below 150, so the purchase is refused
  // although the store opened with enough.
  prefs().set_int(keys::total_coins, 20);
  buy("armour_pack");
  EXPECT_EQ(pref(keys::total_coins), 20) << "armour is paid from the balance as it is now";
  EXPECT_TRUE(shown("/menu/not_enough_panel"));
}

TEST_F(store, the_shortfall_panel_knows_the_store_and_its_ok_closes_it) {
  prefs().set_int(keys::total_coins, 10);
  buy("air_strike_small");
  ASSERT_TRUE(shown("/menu/not_enough_panel"));
  EXPECT_EQ(pref(keys::total_coins), 10);
  tap("/menu/not_enough_panel/ok_button");
  EXPECT_FALSE(shown("/menu/not_enough_panel"));
  EXPECT_TRUE(shown("/menu/store_panel"));
}

// Two visits in one menu: the first comes from the main menu, the second through the weapon
// panel's Next. By then the main menu is no longer on show, so the first visit must not decide
// where back leads.
TEST_F(store, back_without_a_recorded_panel_on_show_leads_to_the_weapon_panel) {
  tap("/menu/store_panel/back_button");
  EXPECT_FALSE(shown("/menu/store_panel"));
  EXPECT_TRUE(shown("/menu/main_menu_panel")) << "opened from the main menu, it returns there";
  tap("/menu/main_menu_panel/play_button");
  tap("/menu/level_selection_panel/level_1/open");
  tap("/menu/Weapon_Selection/next_button");
  tap("/menu/store_panel/back_button");
  EXPECT_TRUE(shown("/menu/Weapon_Selection"));
}

// The free-coins button asks for a rewarded video through GetCoin, and the store's own coin counter is the
// label the reward redraws.
TEST_F(store, free_coins_button_pays_through_a_rewarded_video) {
  vx::game_object& button_object = at("/menu/store_panel/free_coins_button");
  auto* button = button_object.get_component<vx::ui_button>();
  auto* get_coin = button_object.get_component<game::GetCoin>();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(get_coin, nullptr);
  EXPECT_GT(get_coin->value, 0);
  EXPECT_EQ(get_coin->valueUI.get(), at("/menu/store_panel/counts/coins/value").get_component<game::show_values>());
  // One operation means that a tap asks for one video. The test checks how the button is wired and
  // plays no video itself.
  ASSERT_EQ(button->on_click_operations.size(), 1u);
  EXPECT_EQ(button->on_click_operations[0], "getCoin");
  EXPECT_TRUE(at("/menu/store_panel").compare_tag(game::tags::store));
}

}  // namespace
}  // namespace frontend_test
