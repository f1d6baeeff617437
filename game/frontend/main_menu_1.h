// The main menu: it owns every panel of the menu scene (main menu, mission and level choice, weapon panel,
// store, settings, languages, the rate question and prompt, the share-or-quit exit) and every handler of
// the main menu's buttons, and writes the profile's defaults on a fresh install.
#pragma once
#include <vector>

#include "engine/core/reflect.h"
#include "engine/math/vec.h"
#include "game/mission/show_values.h"

namespace game {

/// On the menu scene's root object.
class main_menu_1 : public vx::behaviour {
  VX_COMPONENT(main_menu_1)

 public:
  /// Levels in each mission; level buttons count from 1, missions from 0.
  static constexpr int levels_per_mission = 30;

  bool isMusicMute = false;
  bool isSoundMute = false;
  vx::ref<vx::game_object> level_selection_panel;
  vx::ref<vx::game_object> setting_menu_panel;
  vx::ref<vx::game_object> main_menu_panel;
  vx::ref<vx::game_object> mission_selection_panel;
  vx::ref<vx::game_object> Weapon_Selection;
  vx::ref<vx::game_object> rate_us_panel;
  vx::ref<vx::game_object> languages_panel;
  vx::ref<vx::game_object> share_panel;
  vx::ref<vx::game_object> not_enough_panel;
  vx::ref<vx::game_object> store_panel;
  /// Shown only together with the main menu.
  vx::ref<vx::game_object> close_btn;
  /// Whether the player wants to rate, with a yes and a no button.
  vx::ref<vx::game_object> want_to_rate;
  /// The halves of the music toggle: 0 stands for muted, 1 for playing; the white half marks the choice.
  std::vector<vx::ref<vx::game_object>> settings_music_btn;
  std::vector<vx::ref<vx::game_object>> settings_sound_btn;
  /// Global level number last chosen.
  int level_no = 0;
  vx::color default_color = vx::color::white();
  /// Copy of "levels_unlocked".
  int levels_unlocked = 1;
  /// The ad object, when the build has one.
  vx::ref<vx::game_object> ads_obj;
  /// The rate question has been asked since the menu scene started.
  bool once = false;
  /// This start created "first_time".
  bool first_time = false;
  /// Scenery of the menu, activated at start.
  vx::ref<vx::game_object> env_obj;
  vx::ref<show_values> v1;
  vx::ref<show_values> v2;
  vx::ref<show_values> v3;

  /// The mission chosen last (from 0).
  static inline int mission_no = 0;

  /// Writes the missing defaults and reads the settings.
  void start() override;

  void play_btn_presssed();
  void mission_btn_pressed(int mission_no1);
  void back_of_mission_pressed();
  /// Level `level_no_pressed` (1 to 30) of the chosen mission becomes the level to play; the weapon panel opens.
  void level_btn_pressed(int level_no_pressed);
  void back_of_level_selection_pressed();
  void setting_btn_pressed();
  void back_of_setting_pressed();
  /// true mutes the music.
  void music_clicked(bool value);
  /// true mutes the sound.
  void sound_clicked(bool value);
  /// The exit button: the rate question once, the rate prompt after a yes, else the share-or-quit panel.
  void exit();
  /// The rate question's answer: 0 no (quits), 1 yes (the rate prompt).
  void yes_or_no(int temp);
  void show_pop_up();
  void rate_us_btn_pressed();
  void more_game_pressed();
  void open_more_games1();
  void privacy_btn();
  void fb_btn();
  void share_game();
  void share_close_main_menu_pressed();
  void language_change();
  /// Stores the language and shows every caption in it.
  void language_selection_panel(int lang_id);
  void coins_add_pressed();
  /// Opens the store, telling it which panel to return to.
  void medi_air_add_pressed();
  void show_ads();

 private:
  void set_toggle(std::vector<vx::ref<vx::game_object>>& halves, bool muted);
};

}  // namespace game
