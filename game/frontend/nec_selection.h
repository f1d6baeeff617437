// The coin shortfall panel: it says the coins do not suffice, and its OK closes it (offering the ad panel
// first when it was opened from the main menu).
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// On the shortfall panel.
class nec_selection : public vx::behaviour {
  VX_COMPONENT(nec_selection)

 public:
  vx::ref<vx::game_object> adv_panel;
  vx::ref<vx::game_object> main_menu_panel;
  /// The panel that opened it.
  vx::ref<vx::game_object> prev_panel;

  void ok_pressed();
  void set_prev_panel(vx::ref<vx::game_object> setter_obj);
};

}  // namespace game
