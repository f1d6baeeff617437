// The weapon panel as committed: a fresh device owns weapon 1 only, paging wraps both ways, a weapon is
// bought at its price and only once, upgrades climb to the last level and stop there, and what goes into
// the mission is always a weapon the player owns, with levels of at least 1.
#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/frontend/inventory.h"
#include "game/frontend/weapon_selection.h"
#include "game/profile/game_data.h"
#include "game/profile/vocabulary.h"
#include "menu_fixture.h"

namespace frontend_test {
namespace {

namespace keys = game::keys;

// Two buttons are easily confused in these tests: next_button under a gun pages to the following
// weapon, while next_button directly under Weapon_Selection leaves the panel for the mission.
class weapon_panel : public menu_world {
 protected:
  // The balance is written after open_menu and before the taps, so the panel opens with it already
  // in the profile. Tests that need another stored value set it before calling this.
  void open_panel(int coins) {
    open_menu();
    prefs().set_int(keys::total_coins, coins);
    tap("/menu/main_menu_panel/play_button");
    tap("/menu/level_selection_panel/level_1/open");
    ASSERT_TRUE(shown("/menu/Weapon_Selection"));
  }
  game::weapon_selection& panel() { return *at("/menu/Weapon_Selection").get_component<game::weapon_selection>(); }
  // Guns are numbered from 1, like the weapon ids in the profile keys, so gun(n) and
  // weapons_unlocked_key(n) speak of the same weapon.
  std::string gun(int n) { return "/menu/Weapon_Selection/guns/gun_" + std::to_string(n); }
  int coins() { return prefs().get_int(keys::total_coins); }
};

TEST_F(weapon_panel, a_fresh_device_owns_and_selects_weapon_one_only) {
  open_panel(0);
  EXPECT_EQ(panel().current_weapon, 1);
  EXPECT_TRUE(shown(gun(1) + "/unlocked"));
  EXPECT_EQ(prefs().get_int(keys::weapon_sel_1), 1);
  // Each step taps the button that belongs to the gun on show, n - 1, so the weapons must be
  // visited in order. Every one from 2 upwards has to show its lock and have no ownership stored.
  for (int n = 2; n <= panel().total_weapons; ++n) {
    tap(gun(n - 1) + "/next_button");
    EXPECT_TRUE(shown(gun(n) + "/locked")) << "weapon " << n;
    EXPECT_EQ(prefs().get_int(keys::weapons_unlocked_key(n)), 0);
  }
  EXPECT_EQ(game::game_data::Instance().ist_clip_size, 2) << "weapon 1's first clip-size level";
}

// Going back from weapon 1 lands on the last one, and going forward from there returns to 1. The
// gun objects and the blip are checked too, since the number alone would not prove that the
// display followed.
TEST_F(weapon_panel, paging_wraps_at_both_ends) {
  open_panel(0);
  tap("/menu/Weapon_Selection/prev_button");
  EXPECT_EQ(panel().current_weapon, panel().total_weapons);
  EXPECT_TRUE(shown(gun(panel().total_weapons)));
  EXPECT_FALSE(shown(gun(1)));
  tap(gun(panel().total_weapons) + "/next_button");
  EXPECT_EQ(panel().current_weapon, 1);
  EXPECT_TRUE(shown("/menu/Weapon_Selection/blips/blip_1"));
}

// The balance before the purchase and what must hold after it. With a price of 400, a balance of
// 400 leaves 0 and 1000 leaves 600, while 399 buys nothing and stays 399.
struct buy_case {
  std::string name;
  int coins;
  bool owned_after;
  int coins_after;
};

// weapon_panel already is a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class weapon_purchase : public weapon_panel, public testing::WithParamInterface<buy_case> {};

// Weapon 2 costs 400 coins.
TEST_P(weapon_purchase, owns_the_weapon_only_when_the_coins_suffice) {
  const buy_case& c = GetParam();
  open_panel(c.coins);
  tap(gun(1) + "/next_button");
  tap(gun(2) + "/locked/buy_button");
  EXPECT_EQ(prefs().get_int(keys::weapons_unlocked_key(2)) == 1, c.owned_after);
  EXPECT_EQ(coins(), c.coins_after);
  EXPECT_EQ(shown(gun(2) + "/unlocked"), c.owned_after) << "the lock overlay follows at once";
  EXPECT_EQ(shown("/menu/Weapon_Selection/not_enough_note"), !c.owned_after);
  // Buying also selects the weapon: the stored selection moves to 2 with the purchase and stays at
  // 1 when it is refused.
  EXPECT_EQ(prefs().get_int(keys::weapon_sel_1), c.owned_after ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(menu, weapon_purchase,
                         testing::Values(buy_case{"exact_balance", 400, true, 0},
                                         buy_case{"one_coin_short", 399, false, 399},
                                         buy_case{"plenty", 1000, true, 600}),
                         [](const testing::TestParamInfo<buy_case>& p) { return p.param.name; });

TEST_F(weapon_panel, an_owned_weapon_is_not_charged_again) {
  open_panel(1000);
  tap(gun(1) + "/next_button");
  tap(gun(2) + "/locked/buy_button");
  ASSERT_EQ(coins(), 600);
  // Called directly because the buy button sits under the lock overlay, which is gone once the
  // weapon is owned. The method itself must refuse a second charge.
  panel().buy_weapon();
  EXPECT_EQ(coins(), 600);
}

// Weapon 1's magazine climbs from level 2 to level 5 for 60, 90 and 130 coins.
TEST_F(weapon_panel, upgrades_climb_to_the_last_level_then_the_button_goes) {
  // The three steps cost 60 + 90 + 130 = 280 coins, so 720 of the 1000 remain. The bar shows the
  // level as a share of five: 2 / 5 = 0.4 at the start and 5 / 5 = 1.0 at the end.
  open_panel(1000);
  const std::string bar = gun(1) + "/unlocked/clipsize";
  // The reference is held for the whole test, so the same label must be updated in place after
  // each upgrade.
  auto& price = *at(bar + "/upgrade_button/price").get_component<vx::ui_text>();
  EXPECT_EQ(price.text, "60");
  EXPECT_FLOAT_EQ(at(bar + "/frame/fill").get_component<vx::ui_image>()->fill_amount(), 0.4f);
  // Two taps reach levels 3 and 4, and each leaves the price of the following step on the label.
  // The tap after the loop reaches level 5, where no price is left to show.
  for (const char* next : {"90", "130"}) {
    tap(bar + "/upgrade_button");
    EXPECT_EQ(price.text, next);
  }
  tap(bar + "/upgrade_button");
  EXPECT_EQ(prefs().get_int(keys::weapon_key(1, keys::attribute::clipsize)), 5);
  EXPECT_EQ(coins(), 1000 - 60 - 90 - 130);
  EXPECT_FALSE(shown(bar + "/upgrade_button"));
  EXPECT_EQ(price.text, "");
  EXPECT_FLOAT_EQ(at(bar + "/frame/fill").get_component<vx::ui_image>()->fill_amount(), 1.0f);
  // The button is hidden by now, so the handler is called directly. It has to stop at the last
  // level by itself, without taking coins.
  at(bar).get_component<game::inventory>()->upgrade_pressed();
  EXPECT_EQ(prefs().get_int(keys::weapon_key(1, keys::attribute::clipsize)), 5) << "no level beyond the last";
  EXPECT_EQ(coins(), 1000 - 60 - 90 - 130);
  tap("/menu/Weapon_Selection/next_button");
  EXPECT_EQ(game::game_data::Instance().ist_clip_size, 5) << "going on hands the new level to the mission";
}

// One coin below the first price of 60: level and balance both stay as they were, and the player
// sees the same note as for a weapon that costs too much.
TEST_F(weapon_panel, an_upgrade_the_coins_do_not_pay_for_writes_nothing) {
  open_panel(59);
  const std::string bar = gun(1) + "/unlocked/clipsize";
  tap(bar + "/upgrade_button");
  EXPECT_EQ(prefs().get_int(keys::weapon_key(1, keys::attribute::clipsize)), 2);
  EXPECT_EQ(coins(), 59);
  EXPECT_TRUE(shown("/menu/Weapon_Selection/not_enough_note"));
}

// Weapon 3 is on show but locked, and weapon 2 was the last one bought. The mission must take its
// levels from the stored selection and not from the weapon being looked at.
TEST_F(weapon_panel, next_with_a_locked_weapon_on_show_keeps_the_owned_selection) {
  open_panel(5000);
  tap(gun(1) + "/next_button");
  tap(gun(2) + "/locked/buy_button");
  tap(gun(2) + "/next_button");
  ASSERT_TRUE(shown(gun(3) + "/locked"));
  tap("/menu/Weapon_Selection/next_button");
  EXPECT_EQ(prefs().get_int(keys::weapon_sel_1), 2);
  EXPECT_EQ(game::game_data::Instance().ist_clip_size, 3) << "weapon 2's magazine, not weapon 3's";
}

TEST_F(weapon_panel, a_stored_weapon_the_panel_does_not_have_falls_back_to_weapon_one) {
  // Stored before the panel opens, since that is when the selection is read. Going on then writes
  // 1 back to the profile, so the bad number does not stay there.
  prefs().set_int(keys::weapon_sel_1, 9);
  open_panel(0);
  EXPECT_EQ(panel().current_weapon, 1);
  EXPECT_TRUE(shown(gun(1)));
  tap("/menu/Weapon_Selection/next_button");
  EXPECT_EQ(prefs().get_int(keys::weapon_sel_1), 1) << "the mission gets a weapon it has";
}

// A weapon whose bars were never shown has no level keys: it still enters a mission with one round.
TEST_F(weapon_panel, levels_the_profile_lacks_copy_as_one) {
  // The component sits alone on a new object, without guns or bars. Clip size and zoom are zeroed
  // first because game_data is shared, so their 1 can only come from the call.
  vx::game_object& o = world.create_object("Weapon_Selection");
  auto& bare = o.add_component<game::weapon_selection>();
  game::game_data::Instance().ist_clip_size = 0;
  game::game_data::Instance().zoom = 0;
  bare.set_game_data_values();
  EXPECT_EQ(game::game_data::Instance().ist_clip_size, 1);
  EXPECT_EQ(game::game_data::Instance().ist_damage, 1);
  EXPECT_EQ(game::game_data::Instance().zoom, 1);
}

}  // namespace
}  // namespace frontend_test
