// The level grid's locks for the chosen mission: levels up to the highest unlocked one are open, the rest
// show a lock and take no tap.
#pragma once
#include <vector>

#include "engine/core/reflect.h"

namespace game {

/// On the level grid; acts each time it comes on show.
class level_selection_locking : public vx::behaviour {
  VX_COMPONENT(level_selection_locking)

 public:
  int mission_selected = 0;
  int levels_unlocked = 1;
  /// Indexed by level 1 to 30 (index 0 unused).
  std::vector<vx::ref<vx::game_object>> unlocked_levels;
  std::vector<vx::ref<vx::game_object>> locked_levels;

  void on_enable() override;

  /// How many levels of `mission` are open when `levels_unlocked` levels are unlocked over all missions.
  static int open_levels(int levels_unlocked, int mission);
};

}  // namespace game
