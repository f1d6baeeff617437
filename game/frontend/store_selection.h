// The store panel as far as a mission needs it so far: it stops game time while it is open and its back
// button returns to the panel that opened it. Purchases come with the real store.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// On the store panel.
class store_selection : public vx::behaviour {
  VX_COMPONENT(store_selection)

 public:
  /// In a mission: the HUD panel to return to.
  vx::ref<vx::game_object> prev_panel;
  /// The store was opened in a mission (a player exists) rather than in the menu.
  bool is_game_play = false;

  void start() override;
  /// A mission store stops game time while it is shown.
  void on_enable() override;
  void on_disable() override;
  void set_prev_panel(vx::ref<vx::game_object> panel);
  /// Back to the panel that opened the store.
  void back_pressed();

 private:
  void decide_mode();
  bool mode_known_ = false;
};

}  // namespace game
