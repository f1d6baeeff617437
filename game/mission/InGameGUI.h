// The HUD component's mission state: the mode every per-frame component consults, the fire permission,
// the crosshair and rocket counters, the countdown value and the agent-arrived flag. Its panels, buttons
// and the scoring of a finished mission are added to this same class.
#pragma once
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "game/mission/GameManager.h"
#include "game/mission/array_start_pos.h"

namespace game {

/// On the HUD object (tag "ingamegui"), next to `GameManager`.
class InGameGUI : public vx::behaviour {
  VX_COMPONENT(InGameGUI)

 public:
  /// Seconds of game time between the start of play and the fire permission.
  static constexpr float fire_permission_delay = 0.3f;

  // ---- shared mission state
  /// -1 not started, 0 playing, 1 paused, 2 mission over; 0 when the HUD is created.
  int Mode = 0;
  /// The automatic weapon fires only while this is set (and `Mode` is 0).
  bool can_fire = false;
  /// Crosshair flags written by the automatic weapon.
  bool should_show_crosshair = false;
  /// Set while the crosshair rests on a target; cleared at the HUD's start.
  bool red_cross_hair = false;
  /// The mission's rocket budget.
  int total_level_rockets = 0;
  /// Rockets left, kept by the rocket launcher.
  int rocket_remaining = 0;
  /// Seconds left on a timed level, written by `time_controller`.
  float time_remain = 0;
  /// The level's agent has arrived; cleared at the HUD's start.
  static inline bool agent_arrive_or_not = false;

  // ---- HUD state
  /// Level number at the HUD's start.
  int level_no = 0;
  /// An end of mission has been received.
  bool is_game_ended = false;
  /// The status of that end: true = won.
  bool game_status = false;
  /// The `GameManager` on the HUD's own object.
  vx::ref<GameManager> manager_script;
  /// The level definition of the object tagged "env".
  vx::ref<array_start_pos> arrayy_start_pos_script;
  /// The objective panel's OK has been handled.
  bool once_pressed = false;

  // ---- panels (editor)
  /// The HUD panel hidden while the game is paused and shown again on resume.
  vx::ref<vx::game_object> ingame_penel;
  /// The in-mission controls panel shown by the objective OK.
  vx::ref<vx::game_object> ingame_panel;
  /// Shown while the game is paused.
  vx::ref<vx::game_object> pause_panel;
  /// The other-games offer shown beside the pause panel; hidden when the HUD is created.
  vx::ref<vx::game_object> more_game_panal;
  /// The mission objective panel shown when the opening pan ends.
  vx::ref<vx::game_object> mission_objective_panel;
  /// The tutorial's panel, shown after the objective OK unless the tutorial is done.
  vx::ref<vx::game_object> tutorial_panel;

  /// Hides the other-games offer until a pause shows it.
  void awake() override;
  /// Resets the mission state for a new mission and takes its partners.
  void start() override;
  /// Routine: after `fire_permission_delay` seconds of game time, sets `can_fire`.
  vx::routine permit_to_fire();
  /// Called by `time_controller` once `time_remain` holds a new value; the countdown text comes with
  /// the HUD panels.
  void update_time_gui();
  /// End of mission from `GameManager` (true = won); only the first call counts.
  void game_is_ended(bool status);
  /// The objective panel's OK button: resumes play and swaps the objective for the controls, once.
  void mission_objective_ok_pressed();
  /// The pause button: stops game time, `Mode` 1, the pause panel over the hidden HUD, the banner shown.
  void paused_btn_pressed();
  /// The pause panel's resume button: game time runs again, `Mode` 0, the HUD back, the banner hidden.
  void resume_pressed();
  /// Asks the ad object, when there is one, for an ad.
  void show_ads();
  /// The item counts from `store_item_controller`: stores the three totals and shows the first two.
  void set_items_gui_values(int air_strikes, int medic_packs, int shields);

  /// Item counts handed over by `store_item_controller`.
  int total_air_strikes = 0;
  int total_medic_packs = 0;
  int total_shields = 0;
};

}  // namespace game
