// The HUD component: the mission state every per-frame component consults (mode, fire permission,
// crosshair and rocket counters, countdown value, agent-arrived flag), the counters and item texts on
// show, the pause/resume/restart/home/next buttons, and the scoring and result panels of a finished mission.
#pragma once
#include <string>

#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_text.h"
#include "game/mission/GameManager.h"
#include "game/mission/array_start_pos.h"

namespace game {

class store_item_controller;

/// On the HUD object (tag "ingamegui"), next to `GameManager`.
class InGameGUI : public vx::behaviour {
  VX_COMPONENT(InGameGUI)

 public:
  /// Seconds of game time between the start of play and the fire permission.
  static constexpr float fire_permission_delay = 0.3f;
  /// Seconds of game time between the end of a mission and `Mode` 2.
  static constexpr float game_end_mode_delay = 1.0f;
  /// Seconds left at which the countdown turns red.
  static constexpr float countdown_warning = 10.0f;
  /// Coins paid for sharing the game from the result screen.
  static constexpr int share_reward = 100;
  /// Air strikes given for winning level 9 while it is the newest one.
  static constexpr int level_nine_air_strikes = 3;

  /// Result-screen prompt checks so far; 1 when the class is first used, kept across missions.
  static inline int rate_us_iterator = 1;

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
  /// "saved_missiles" at the HUD's start.
  int last_saved_missile_count = 0;
  /// Copies taken at scoring (`infantry_units_killed` holds the humvees destroyed) and the mission reward.
  int soldier_killed = 0;
  int head_shot_count = 0;
  int infantry_units_killed = 0;
  int heli_destroyed = 0;
  int total_coins = 0;
  /// Health and armour on show.
  int player_health = 100;
  int shield_value = 0;
  /// "language_selected" at the HUD's start.
  int language_number = 0;
  /// The rate prompt is showing.
  bool should_show_rate_us = false;
  /// The reward of this result screen has been doubled (paid once per screen).
  bool coins_doubled = false;
  /// The `store_item_controller` of the object tagged "store_item_controller".
  vx::ref<store_item_controller> store_controller;
  /// The ad object tagged "ads_obj", when there is one.
  vx::ref<vx::game_object> ads_obj;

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
  /// The in-mission store, opened by the item buttons when none are left and by the failure panel's Buy.
  vx::ref<vx::game_object> store_panel;
  /// The result panels.
  vx::ref<vx::game_object> level_success_panel;
  vx::ref<vx::game_object> level_fail_panel;
  /// Hidden with the HUD panel when the result shows.
  vx::ref<vx::game_object> scrath_panel;
  /// The result screen's offers and their confirmations.
  vx::ref<vx::game_object> rate_us_panel;
  vx::ref<vx::game_object> share_us_panel;
  vx::ref<vx::game_object> share_added_coins;
  vx::ref<vx::game_object> doubled_panel;
  vx::ref<vx::game_object> not_enough_panel;
  /// The loading screen (`loading_text`).
  vx::ref<vx::game_object> loading_obj;
  /// The result screen's next button, shown once the prompt choice is made.
  vx::ref<vx::game_object> next_btn;
  /// The countdown's frame, hidden on levels without a time limit.
  vx::ref<vx::game_object> timer_image;
  /// Shown while armour is left.
  vx::ref<vx::game_object> armour_label;
  vx::ref<vx::game_object> zoom_btn;
  vx::ref<vx::game_object> rocket_launcher_obj;

  // ---- labels (editor)
  vx::ref<vx::ui_text> air_strike_count;
  vx::ref<vx::ui_text> medi_kit_count;
  vx::ref<vx::ui_text> health_value_count;
  vx::ref<vx::ui_text> enemies_killed_count;
  vx::ref<vx::ui_text> head_shot_count_text;
  vx::ref<vx::ui_text> armour_value_count;
  vx::ref<vx::ui_text> double_coins_text;
  vx::ref<vx::ui_text> game_end_total_coins;
  vx::ref<vx::ui_text> game_end_enimies_killed_count;
  vx::ref<vx::ui_text> time_remain_text;

  /// Hides the other-games offer until a pause shows it.
  void awake() override;
  /// Resets the mission state for a new mission and takes its partners.
  void start() override;
  /// Routine: after `fire_permission_delay` seconds of game time, sets `can_fire`.
  vx::routine permit_to_fire();
  /// Called by `time_controller` once `time_remain` holds a new value: the countdown text, red near the
  /// end, and the loss when it runs out.
  void update_time_gui();
  /// End of mission from `GameManager` (true = won); only the first call counts.
  void game_is_ended(bool status);
  /// One second after the end: the mission is over for every per-frame component.
  void make_game_end_mode();
  /// Pays the mission and shows its result panel.
  void calculate_scores();
  /// The player's accumulated damage (negative while armour is left) as health and armour.
  void health_changes(int overall_damage);
  /// A hit before the agent came fails a level that forbids early shots.
  void bullet_fired();
  /// The kill and head-shot texts.
  void update_soldier_killed();
  /// `store_item_controller` re-reads the item counts.
  void refresh_values();
  /// Time runs again and the active scene starts over.
  void start_play();
  /// The objective panel's OK button: resumes play and swaps the objective for the controls, once.
  void mission_objective_ok_pressed();
  /// The pause button: stops game time, `Mode` 1, the pause panel over the hidden HUD, the banner shown.
  void paused_btn_pressed();
  /// The pause panel's resume button: game time runs again, `Mode` 0, the HUD back, the banner hidden.
  void resume_pressed();
  /// Asks the ad object, when there is one, for an ad.
  void show_ads();
  void restart_btn_pressed();
  void home_btn_pressed();
  void next_button_pressed();
  void rate_us_pressed();
  void buy_button_pressed();
  void air_strike_pressed();
  void medi_kit_pressed();
  /// Called when a rewarded video watched for doubling has completed: the reward is paid again, once.
  void reward_video_add_coins();
  /// The success panel's offer: asks the host for a rewarded video whose reward is `reward_video_add_coins`.
  void watch_video_for_double_coins();
  /// Shares the game for a reward, once recorded in the profile.
  void share_game();
  /// Shares the game without a reward.
  void simple_share();
  void share_close_btn();
  void ok_pressed_doubled();
  void ok_pressed_share_added_coins();
  void open_more_games();
  void open_fb_link();
  void coins_add_pressed();
  /// Which follow-up offer the result screen shows: the rate prompt and the share offer alternate.
  void check_is_Vidnet_avail();
  /// Carries the rockets left into the next mission, never more than were saved.
  void check_for_rockets();
  /// The item counts from `store_item_controller`: stores the three totals and shows the first two.
  void set_items_gui_values(int air_strikes, int medic_packs, int shields);

  /// The countdown text for `seconds_left`: rounded to whole seconds first, so it never reads "00:60".
  static std::string countdown_text(float seconds_left);

  /// Item counts handed over by `store_item_controller`.
  int total_air_strikes = 0;
  int total_medic_packs = 0;
  int total_shields = 0;
};

}  // namespace game
