// What a player can tell about the agents by looking: who is an agent, who is running for it, which
// arrow shows over whom, and whether the level still forbids the first shot.
#pragma once

namespace vx {
class game_object;
class runtime;
}  // namespace vx

namespace game {

/// One person as the screen shows him.
struct agent_view {
  bool is_agent = false;
  /// The target of an escape, running from the start.
  bool runner = false;
  /// The identification bar is filling for him.
  bool identifying = false;
  /// The arrow over him marks a high or a low target.
  bool marked_high = false;
  bool marked_low = false;
};

agent_view agent_seen(const vx::game_object& person);

/// A hit now would fail the mission: the level waits for the agents and the car has not stopped yet.
bool hits_forbidden_yet(vx::runtime& world);

/// Killing the high-value target wins this level.
bool level_won_by_the_target(vx::runtime& world);

}  // namespace game
