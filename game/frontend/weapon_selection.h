// The weapon panel: pages through the weapons, buys a locked one with coins, and hands the chosen weapon's
// number and upgrade levels to the mission through `game_data` when the player goes on.
#pragma once
#include <vector>

#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace game {

/// On the weapon panel (named "Weapon_Selection", a direct child of the menu's root).
class weapon_selection : public vx::behaviour {
  VX_COMPONENT(weapon_selection)

 public:
  /// Highest weapon number.
  int total_weapons = 2;
  /// Weapon number on show.
  int current_weapon = 1;
  /// Display object of each weapon (with its `guns`), indexed by weapon number.
  std::vector<vx::ref<vx::game_object>> guns;
  /// Page marker of each weapon, same indexing.
  std::vector<vx::ref<vx::game_object>> guns_activated_blip;
  vx::ref<vx::ui_text> total_coins_text;
  vx::ref<vx::game_object> not_enough_coinobj;
  vx::ref<vx::game_object> level_sel_panel;
  vx::ref<vx::game_object> store_panel;

  /// Only the debug screen reads it.
  static inline bool is_weapon_selection = false;

  void on_enable() override;
  /// The balance as the profile holds it now.
  void show_total_coins();
  /// Shows the selected weapon and its marker.
  void activate_weapon();
  /// Copies the selected weapon and its levels into `game_data`; a weapon on show that the player does
  /// not own leaves the last owned selection in place.
  void set_game_data_values();
  void disable_all();
  /// To weapon `wep_no`, or weapon 1 past the last.
  void next_weapon_btn_click(int wep_no);
  /// One weapon back, from weapon 1 to the last.
  void prev_weapon_btn_click();
  /// Buys the weapon on show at its price when the coins suffice; an owned weapon costs nothing again.
  void buy_weapon();
  void next_pressed();
  void back_pressed();
  void rate_us_pressed();

 private:
  void show_weapon(int n, bool visible, bool with_marker);
  int price_of(int weapon_no) const;
};

}  // namespace game
