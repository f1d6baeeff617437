// The countdown of a timed level: hands the seconds left to the HUD about once a second, on game time,
// so it stands still while the game is paused.
#pragma once
#include "engine/core/reflect.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/array_start_pos.h"

namespace game {

/// On its own object; switches that object off on a level that is not timed.
class time_controller : public vx::behaviour {
  VX_COMPONENT(time_controller)

 public:
  /// The countdown has run out (one second past zero).
  bool is_game_ended = false;
  /// Seconds left; the level's limit until the countdown starts.
  float total_time = 90;
  /// Game time at which the countdown started.
  float init_time = 0;
  /// Game time at which it reaches zero.
  float end_time = 0;
  /// The HUD is handed the seconds left once they fall to this value.
  float time_change_at = 0;
  /// The HUD.
  vx::ref<InGameGUI> gui_script;
  /// The level definition of the object tagged "env".
  vx::ref<array_start_pos> env_meta_script;

  /// Starts the countdown on a timed level.
  void start() override;
  /// Counts down and refreshes the HUD each time another second has gone.
  void update() override;
};

}  // namespace game
