// The mission's counters, the win test and the end signalling that turns every win or loss into one
// "game_is_ended" for the HUD.
#pragma once
#include "engine/core/reflect.h"
#include "game/mission/array_start_pos.h"

namespace game {

/// On the HUD object (tag "ingamegui"), next to `InGameGUI`. The static fields are the mission state
/// every other component reads and writes.
class GameManager : public vx::behaviour {
  VX_COMPONENT(GameManager)

 public:
  /// Seconds of game time between an end request and "game_is_ended".
  static constexpr float end_signal_delay = 0.4f;
  /// The win test looks at the field once every this many frames.
  static constexpr int win_test_interval = 6;

  // ---- shared mission state
  /// Level being played, counting from 1 (level button + mission number x 30).
  static inline int level_no = 0;
  /// Humvees destroyed this mission.
  static inline int humvee_destroyed = 0;
  /// Helicopters destroyed this mission.
  static inline int heli_destroyed = 0;
  /// Soldiers killed this mission.
  static inline int soldier_killed = 0;
  /// The wave spawner has produced its last wave.
  static inline bool waves_completed = false;
  /// Head shots this mission.
  static inline int head_shot_count = 0;
  /// The mission was won or lost through the win/lose calls (not through the player's death).
  static inline bool game_end_bool = false;

  // ---- run-time state
  /// Frames counted by the win test.
  int counter = 0;
  /// The win test has fired.
  bool is_game_end = false;
  /// This level's humvee count, from the wave spawner's table.
  int max_humvee = 0;
  /// This level's helicopter count, from the wave spawner's table.
  int max_heli = 0;
  /// The end signal has been scheduled.
  bool game_end_called = false;
  /// The escape mission's agent has been requested.
  bool once = false;
  /// The level definition of the object tagged "env".
  vx::ref<array_start_pos> array_start_pos_script;
  /// Status of the end: true = won.
  bool is_game_status = false;
  /// An end was requested.
  bool is_game_ended_or_not = false;

  /// Takes the level's vehicle quotas and resets the counters for a new mission.
  void start() override;
  /// The win test.
  void update() override;

  /// The player died: lost.
  void player_dead();
  /// Lost (time-out, forbidden hit, escaped target).
  void game_lost_called();
  /// Won (high-value target killed).
  void game_won_called();
  /// Whether the end signal has been scheduled.
  bool is_game_ended() const { return game_end_called; }
  /// The delayed end signal: sends "game_is_ended" with the status current now to its own object.
  void send_msg_for_game_end();

 private:
  void take_vehicle_quotas();
  void call_game_end();
  bool level_is_escape_mission() const;
  bool level_is_simple() const;
};

}  // namespace game
