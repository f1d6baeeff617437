/*
 * Turns the Escape key into one step back through the menu. `update` watches for the key and
 * `back` tries the panels in a fixed order, stopping at the first that reacts, so a press undoes
 * one thing at most. The panels are those held by the `main_menu_1` on the same object; without
 * one the key does nothing.
 */
#include "game/frontend/menu_back_key.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_button.h"
#include "game/frontend/main_menu_1.h"
#include "game/frontend/panel_calls.h"

namespace game {
namespace {

// Presses the panel's own back button, so the key does exactly what the player's tap would.
bool press_back_of(const vx::ref<vx::game_object>& panel) {
  if (!panel_on_show(panel)) return false;
  vx::transform* button = panel->transform().find("back_button");
  auto* b = button ? button->object().get_component<vx::ui_button>() : nullptr;
  // A hidden button counts as none, and false lets `back` go on to the next panel.
  if (!b || !button->object().active_in_hierarchy()) return false;
  b->click();
  return true;
}

}  // namespace

void menu_back_key::describe(vx::type_builder<menu_back_key>&) {}

void menu_back_key::update() {
  if (world().service<vx::input_system>().get_key_down(vx::key::escape)) back();
}

void menu_back_key::back() {
  main_menu_1* menu = object().get_component<main_menu_1>();
  if (!menu) return;
  // Notices and questions first: the last one shown lies on top.
  for (const vx::ref<vx::game_object>* notice :
       {&menu->share_panel, &menu->rate_us_panel, &menu->want_to_rate, &menu->not_enough_panel}) {
    if (panel_on_show(*notice)) {
      (*notice)->set_active(false);
      return;
    }
  }
  // Mirrors the end of `language_selection_panel` without storing a language.
  if (panel_on_show(menu->languages_panel)) {
    menu->languages_panel->set_active(false);
    show_panel(menu->main_menu_panel, true);
    show_panel(menu->close_btn, true);
    return;
  }
  // Several of these can be on show together, so order decides: the store comes first and is left
  // before the panel it was opened from.
  for (const vx::ref<vx::game_object>* panel : {&menu->store_panel, &menu->Weapon_Selection, &menu->setting_menu_panel,
                                                &menu->mission_selection_panel, &menu->level_selection_panel})
    if (press_back_of(*panel)) return;
  if (panel_on_show(menu->main_menu_panel)) menu->exit();
}

VX_REGISTER_COMPONENT(menu_back_key)

}  // namespace game
