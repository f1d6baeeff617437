// The level definition: one per level environment (the object tagged "env"), with the level's kind flags,
// soldier start positions and kinds, player start, look limits, fog flag and time limit.
#pragma once
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace game {

/// Editor values set per level; the mission components read them.
class array_start_pos : public vx::behaviour {
  VX_COMPONENT(array_start_pos)

 public:
  /// Timed level: a countdown from `total_time` runs and its end loses the mission.
  bool is_prisonor_level = false;
  /// Plain level: the win test does not wait for agents and early shots do not fail.
  bool is_simple_level = false;
  /// Killing the high-value target wins.
  bool multiple_agent = false;
  /// Soldier start positions; a soldier's spawn id is its index here.
  std::vector<vx::ref<vx::transform>> array_enemy_pos;
  /// Soldier kinds (enemy template indices) placed at mission start, one per start position in order.
  std::vector<int> level_elements;
  /// Where the player is placed.
  vx::ref<vx::transform> player_start_pos;
  /// Horizontal look limits: x the maximum, y the minimum, z the starting angle.
  vx::vec3 rot_x_limits{-360, 360, 0};
  /// Vertical look limits: x the maximum, y the minimum.
  vx::vec3 rot_y_limits{-360, 360, 0};
  /// Keep the initial fog density.
  bool should_not_fog = false;
  /// Time limit of a timed level, in seconds.
  float total_time = 0;
  /// Escape mission: the agent is requested once the waves are done and two soldiers have died.
  bool is_escape_mission = false;
  /// The objective text of the level; no component shows it.
  std::string mission_text = "Type Your Text here";

  /// Places the object tagged "Player" at `player_start_pos`.
  void awake() override;
  /// The agent of an escape mission counts as arrived.
  void spawn_gentle_man();
};

}  // namespace game
