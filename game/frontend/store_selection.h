// The store panel: packs of medic kits, air strikes and armour for coins, in the menu (between the weapon
// panel and the mission) and inside a running mission (with game time stopped while it is open).
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// On the store panel (tag "store").
class store_selection : public vx::behaviour {
  VX_COMPONENT(store_selection)

 public:
  /// Default target of back in the menu.
  vx::ref<vx::game_object> weapon_sel_panel;
  /// The coin shortfall panel.
  vx::ref<vx::game_object> nec_panel;
  vx::ref<vx::game_object> loading_panel;
  /// The store was opened in a mission (a player exists) rather than in the menu.
  bool is_game_play = false;
  /// Counts as last read.
  int total_coins = 0;
  int total_medi_pack = 0;
  int total_air_strike_pack = 0;
  /// In a mission: the HUD panel to return to.
  vx::ref<vx::game_object> prev_panel;
  /// In the menu: the panel the store button was pressed on.
  vx::ref<vx::game_object> prev_panel_for_header;

  void start() override;
  /// A mission store stops game time while it is shown.
  void on_enable() override;
  void on_disable() override;
  /// Reads the counts and refreshes every counter label (and the HUD's item buttons in a mission).
  void get_count_of_items();
  void buy_medic_pack(vx::ref<vx::game_object> obj_clicked);
  void buy_air_strike_pack(vx::ref<vx::game_object> obj_clicked);
  /// Armour for the next mission; armour already held is not sold twice.
  void buy_armour_pack(vx::ref<vx::game_object> obj_clicked);
  /// From the menu: the mission behind the loading screen; in a mission: back to play, or a replay once
  /// the mission has ended.
  void play_btn_pressed();
  void back_pressed();
  void set_prev_panel(vx::ref<vx::game_object> panel);
  void prev_panel_rec(vx::ref<vx::game_object> panel);

 private:
  void decide_mode();
  void buy_pack(const vx::ref<vx::game_object>& obj_clicked, std::string_view count_key);
  /// Whether `price` coins are there now; if not, the shortfall panel says so.
  bool can_pay(int price);
  bool mode_known_ = false;
};

}  // namespace game
