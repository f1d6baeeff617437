// The menu's layout on a desktop window and on phone- and tablet-shaped screens: on every view, every
// button on show lies wholly on the screen and no two of them overlap, so each takes its own taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "menu_fixture.h"

namespace frontend_test {
namespace {

struct screen_case {
  std::string name;
  int width, height;
};

class menu_layout : public menu_world, public testing::WithParamInterface<screen_case> {
 protected:
  void SetUp() override { vx::screen::set_size(GetParam().width, GetParam().height); }
  void TearDown() override { vx::screen::set_size(1280, 720); }

  // The buttons on show that a tap can reach (the mission list's back lies over the level grid's, which
  // serves once the mission list is gone).
  void check_view(const std::string& view) {
    std::vector<std::pair<std::string, vx::rect>> buttons;
    for (vx::ui_button* b : world.find_objects_of_type<vx::ui_button>()) {
      const std::string name = b->object().name();
      if (b->object().transform().parent() &&
          b->object().transform().parent()->object().name() == "level_selection_panel" && name == "back_button" &&
          shown("/menu/mission_selection_panel"))
        continue;
      buttons.emplace_back(name, b->object().get_component<vx::rect_transform>()->screen_rect());
    }
    ASSERT_FALSE(buttons.empty()) << view;
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    for (size_t i = 0; i < buttons.size(); ++i) {
      const vx::rect& r = buttons[i].second;
      EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= w && r.max.y <= h)
          << view << ": " << buttons[i].first << " runs off the screen";
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const vx::rect& s = buttons[j].second;
        const bool apart = r.max.x <= s.min.x || s.max.x <= r.min.x || r.max.y <= s.min.y || s.max.y <= r.min.y;
        EXPECT_TRUE(apart) << view << ": " << buttons[i].first << " overlaps " << buttons[j].first;
      }
    }
  }
};

TEST_P(menu_layout, every_view_keeps_its_buttons_on_screen_and_apart) {
  open_menu();
  check_view("main menu");
  tap("/menu/main_menu_panel/play_button");
  check_view("missions and levels");
  tap("/menu/level_selection_panel/level_1/open");
  check_view("weapon panel");
  tap("/menu/Weapon_Selection/next_button");
  check_view("store");
  tap("/menu/store_panel/back_button");
  at("/menu/Weapon_Selection").set_active(false);
  at("/menu/main_menu_panel").set_active(true);
  tap("/menu/main_menu_panel/settings_button");
  check_view("settings");
}

INSTANTIATE_TEST_SUITE_P(menu, menu_layout,
                         testing::Values(screen_case{"desktop_1280x720", 1280, 720},
                                         screen_case{"phone_2340x1080", 2340, 1080},
                                         screen_case{"tall_phone_2960x1440", 2960, 1440},
                                         screen_case{"tablet_2048x1536", 2048, 1536}),
                         [](const testing::TestParamInfo<screen_case>& p) { return p.param.name; });

}  // namespace
}  // namespace frontend_test
