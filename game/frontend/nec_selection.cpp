/*
 * Closes the panel on OK, bringing up the ad panel first if the main menu is on show, and keeps a
 * reference to the panel passed in by message.
 */
#include "game/frontend/nec_selection.h"

#include "engine/core/game_object.h"
#include "game/profile/vocabulary.h"

namespace game {

void nec_selection::describe(vx::type_builder<nec_selection>& t) {
  t.field<&nec_selection::adv_panel>("adv_panel")
      .field<&nec_selection::main_menu_panel>("main_menu_panel")
      .field<&nec_selection::prev_panel>("prev_panel")
      .message<&nec_selection::ok_pressed>(msg::ok_pressed.str())
      .message<&nec_selection::set_prev_panel>(msg::set_prev_panel.str());
}

void nec_selection::ok_pressed() {
  // Tests the whole hierarchy, so a main menu under a hidden parent does not count.
  if (main_menu_panel && main_menu_panel->active_in_hierarchy() && adv_panel) adv_panel->set_active(true);
  object().set_active(false);
}

void nec_selection::set_prev_panel(vx::ref<vx::game_object> setter_obj) { prev_panel = setter_obj; }

VX_REGISTER_COMPONENT(nec_selection)

}  // namespace game
