/*
 * Shows each mission of the list as open or locked whenever the list is enabled, judged by the
 * unlocked total in the profile.
 */
#include "game/frontend/mission_sel_locking.h"

#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "game/frontend/panel_calls.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {
// Lists shorter than the mission count are accepted; an index outside them is skipped.
void show_entry(const std::vector<vx::ref<vx::game_object>>& list, int i, bool visible) {
  if (i >= 0 && i < static_cast<int>(list.size())) show_panel(list[static_cast<size_t>(i)], visible);
}
}  // namespace

void mission_sel_locking::describe(vx::type_builder<mission_sel_locking>& t) {
  t.field<&mission_sel_locking::levels_unlocked>("levels_unlocked")
      .field<&mission_sel_locking::mission_locked>("mission_locked")
      .field<&mission_sel_locking::mission_unlocked>("mission_unlocked");
}

void mission_sel_locking::on_enable() {
  levels_unlocked = profile().get_int(keys::levels_unlocked);
  // The integer quotient is the last open mission: 29 gives 0, while 47 gives 1, so missions 0 and
  // 1 are open and 2 is locked.
  const int m = levels_unlocked / levels_in_mission;
  for (int i = 0; i < missions; ++i) {
    show_entry(mission_unlocked, i, i <= m);
    show_entry(mission_locked, i, i > m);
    click_sound(world());
  }
}

VX_REGISTER_COMPONENT(mission_sel_locking)

}  // namespace game
