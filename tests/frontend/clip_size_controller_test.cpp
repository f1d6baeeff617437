// The clip size as a row of markers: one marker more than the level's number shows (marker 0 included),
// and the upgrade button and price follow the level up to the last one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/frontend/clip_size_controller.h"
#include "game/profile/vocabulary.h"

namespace frontend_test {
namespace {

struct blip_case {
  std::string name;
  int level;
  // Level plus one, as marker 0 is shown too: level 3 lights markers 0 to 3, four in all.
  int markers_shown;
  bool button_shown;
  std::string price;
};

class clip_size_markers : public testing::TestWithParam<blip_case> {};

TEST_P(clip_size_markers, follow_the_stored_level) {
  const blip_case& c = GetParam();
  vx::player_prefs::install(vx::player_prefs::open(":memory:"));
  // The level has to be stored under the same weapon number the controller is given below, and
  // before awake runs.
  vx::player_prefs::current().set_int(game::keys::weapon_key(3, game::keys::attribute::clipsize), c.level);
  vx::runtime world;
  vx::game_object& row = world.create_object("row");
  auto& controller = row.add_component<game::clip_size_controller>();
  controller.weapon_number = 3;
  // From level 4 on there is nothing left to buy, so the button goes and the price is empty, also
  // for a stored level of 5.
  controller.final_value = 4;
  // Indexed by the level being bought, not the one owned: at level 1 the price is entry 2, 50, and
  // at level 3 entry 4, 120.
  controller.upgrade_prices = {0, 0, 50, 80, 120};
  vx::game_object& button = world.create_object("upgrade");
  controller.upgrade_btn = button.self();
  auto& price = button.add_component<vx::ui_text>();
  controller.upgrade_price_text = vx::ref<vx::ui_text>(&price);
  std::vector<vx::game_object*> markers;
  // Six markers cover indices 0 to 5, just enough for the highest level tested.
  for (int i = 0; i < 6; ++i) {
    markers.push_back(&world.create_object("blip"));
    controller.blips.push_back(markers.back()->self());
  }
  // The world is never stepped here, so the test calls awake itself, once all fields are filled
  // in, and then draws the row.
  controller.awake();
  controller.activate_blips();
  int shown = 0;
  for (vx::game_object* m : markers) shown += m->active_self();
  EXPECT_EQ(shown, c.markers_shown);
  EXPECT_EQ(button.active_self(), c.button_shown);
  EXPECT_EQ(price.text, c.price);
  EXPECT_EQ(controller.weapon_name, "3");
}

INSTANTIATE_TEST_SUITE_P(frontend, clip_size_markers,
                         testing::Values(blip_case{"level_1", 1, 2, true, "50"},
                                         blip_case{"level_3", 3, 4, true, "120"},
                                         blip_case{"last_level", 4, 5, false, ""},
                                         blip_case{"past_the_last_level", 5, 6, false, ""}),
                         [](const testing::TestParamInfo<blip_case>& p) { return p.param.name; });

}  // namespace
}  // namespace frontend_test
