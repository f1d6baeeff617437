// The mission list's locks: a mission opens once the levels before it have been won.
#pragma once
#include <vector>

#include "engine/core/reflect.h"

namespace game {

/// On the mission list; acts each time it comes on show.
class mission_sel_locking : public vx::behaviour {
  VX_COMPONENT(mission_sel_locking)

 public:
  static constexpr int missions = 3;
  /// Levels per mission.
  static constexpr int levels_in_mission = 30;

  int levels_unlocked = 1;
  /// One entry per mission, from 0.
  std::vector<vx::ref<vx::game_object>> mission_locked;
  std::vector<vx::ref<vx::game_object>> mission_unlocked;

  void on_enable() override;
};

}  // namespace game
