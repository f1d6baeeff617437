/*
 * Opens or locks the thirty buttons of the level grid whenever the grid is enabled, working from
 * the unlocked total in the profile and the mission held in `main_menu_1::mission_no`.
 */
#include "game/frontend/level_selection_locking.h"

#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "game/frontend/main_menu_1.h"
#include "game/frontend/mission_sel_locking.h"
#include "game/frontend/panel_calls.h"
#include "game/profile/vocabulary.h"

namespace game {

void level_selection_locking::describe(vx::type_builder<level_selection_locking>& t) {
  t.field<&level_selection_locking::mission_selected>("mission_selected")
      .field<&level_selection_locking::levels_unlocked>("levels_unlocked")
      .field<&level_selection_locking::unlocked_levels>("unlocked_levels")
      .field<&level_selection_locking::locked_levels>("locked_levels");
}

// The total runs across missions, so its quotient by 30 names the mission in progress. With 47
// unlocked, mission 1 has 47 % 30 = 17 open, mission 2 has 0, and mission 0 gets 47 back: above
// 30, but enough for the caller's `i <= a` to open every button.
int level_selection_locking::open_levels(int levels_unlocked, int mission) {
  const int b = levels_unlocked / mission_sel_locking::levels_in_mission;
  if (b == mission) return levels_unlocked % mission_sel_locking::levels_in_mission;
  if (b < mission) return 0;
  return levels_unlocked;
}

void level_selection_locking::on_enable() {
  levels_unlocked = profile().get_int(keys::levels_unlocked);
  mission_selected = main_menu_1::mission_no;
  const int a = open_levels(levels_unlocked, mission_selected);
  for (int i = 1; i <= mission_sel_locking::levels_in_mission; ++i) {
    const auto k = static_cast<size_t>(i);
    if (k < unlocked_levels.size()) show_panel(unlocked_levels[k], i <= a);
    if (k < locked_levels.size()) show_panel(locked_levels[k], i > a);
  }
  click_sound(world());
}

VX_REGISTER_COMPONENT(level_selection_locking)

}  // namespace game
