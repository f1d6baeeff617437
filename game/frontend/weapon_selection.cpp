/*
 * Runs the weapon page of the menu: paging, buying and handing the choice to the mission.
 * current_weapon is merely the weapon on show, while game_data holds the selected one;
 * set_game_data_values carries the first over to the second when the weapon is owned. Opening the
 * panel goes the other way, showing what game_data has selected. Prices come from the guns
 * component on each display object, coins and unlocks from the profile.
 */
#include "game/frontend/weapon_selection.h"

#include <algorithm>
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"

#include "game/frontend/guns.h"
#include "game/frontend/inventory.h"
#include "game/frontend/panel_calls.h"
#include "game/profile/game_data.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/links.h"

namespace game {
namespace {

// A level the profile does not hold yet is the first level of the weapon's bar (its bars create their keys
// only once they are first shown, after the panel), else 1: never an empty magazine.
int level_of(const vx::game_object* display, int weapon_no, std::string_view attribute) {
  const std::string key = keys::weapon_key(weapon_no, attribute);
  if (profile().has_key(key)) return profile().get_int(key);
  // The bar must match both attribute and weapon number. One with initial value 3 gives level 3,
  // and one with 0 is raised to 1.
  if (display)
    for (const inventory* bar : display->get_components_in_children<inventory>(true))
      if (bar->inventory_name == attribute && bar->weapon_number == weapon_no) return std::max(1, bar->initial_value);
  return 1;
}

}  // namespace

void weapon_selection::describe(vx::type_builder<weapon_selection>& t) {
  t.field<&weapon_selection::total_weapons>("total_weapons")
      .field<&weapon_selection::current_weapon>("current_weapon")
      .field<&weapon_selection::guns>("guns")
      .field<&weapon_selection::guns_activated_blip>("guns_activated_blip")
      .field<&weapon_selection::total_coins_text>("total_coins_text")
      .field<&weapon_selection::not_enough_coinobj>("not_enough_coinobj")
      .field<&weapon_selection::level_sel_panel>("level_sel_panel")
      .field<&weapon_selection::store_panel>("store_panel")
      .message<&weapon_selection::show_total_coins>(msg::show_total_coins.str())
      .message<&weapon_selection::activate_weapon>(msg::activate_weapon.str())
      .message<&weapon_selection::set_game_data_values>(msg::set_game_data_values.str())
      .message<&weapon_selection::disable_all>(msg::disable_all.str())
      .message<&weapon_selection::next_weapon_btn_click>(msg::next_weapon_btn_click.str())
      .message<&weapon_selection::prev_weapon_btn_click>(msg::prev_weapon_btn_click.str())
      .message<&weapon_selection::buy_weapon>(msg::buy_weapon.str())
      .message<&weapon_selection::next_pressed>(msg::next_pressed.str())
      .message<&weapon_selection::back_pressed>(msg::back_pressed.str())
      .message<&weapon_selection::rate_us_pressed>(msg::rate_us_pressed.str());
}

void weapon_selection::on_enable() {
  show_total_coins();
  // This sets current_weapon, which the next call reads, so the order matters.
  activate_weapon();
  set_game_data_values();
}

void weapon_selection::show_total_coins() {
  if (total_coins_text) total_coins_text->text = std::to_string(profile().get_int(keys::total_coins, 0));
}

// Paging also takes down a shortfall notice the last weapon raised.
void weapon_selection::show_weapon(int n, bool visible, bool with_marker) {
  if (visible) show_panel(not_enough_coinobj, false);
  const auto i = static_cast<size_t>(n);
  // The two lists are checked separately since their lengths may differ; a number outside a list
  // is skipped.
  if (n >= 0 && i < guns.size()) show_panel(guns[i], visible);
  if (with_marker && n >= 0 && i < guns_activated_blip.size()) show_panel(guns_activated_blip[i], visible);
}

void weapon_selection::activate_weapon() {
  int n = game_data::Instance().ist_weapon_no();
  // A selection without a display object falls back to weapon 1 on the panel; game_data is not
  // changed here.
  if (n < 0 || n >= static_cast<int>(guns.size()) || !guns[static_cast<size_t>(n)]) {
    vx::log_warning("guns number is wrongly selected");
    n = 1;
  }
  // Running to the longer list's length also hides markers that have no weapon: with 2 displays
  // and 3 markers, marker 2 is still visited.
  for (int i = 0; i < static_cast<int>(std::max(guns.size(), guns_activated_blip.size())); ++i)
    show_weapon(i, i == n, true);
  current_weapon = n;
}

void weapon_selection::set_game_data_values() {
  game_data& data = game_data::Instance();
  // Before "::" the compiler looks for types and namespaces only, so this means the class guns and
  // not the member vector of that name.
  if (guns::owned(current_weapon)) data.set_ist_weapon_no(current_weapon);
  int n = data.ist_weapon_no();
  // The remembered selection may itself be unowned, in which case weapon 1 is selected. With
  // weapon 2 on show but locked and weapon 1 remembered and owned, the levels copied below are
  // those of weapon 1.
  if (!guns::owned(n)) {
    n = 1;
    data.set_ist_weapon_no(n);
  }
  // The display follows the selected number n, not the weapon on show. A null display is fine:
  // level_of then uses the stored level or 1.
  const vx::game_object* display =
      n >= 0 && n < static_cast<int>(guns.size()) ? guns[static_cast<size_t>(n)].get() : nullptr;
  data.ist_clip_size = level_of(display, n, keys::attribute::clipsize);
  data.ist_damage = level_of(display, n, keys::attribute::damage);
  data.zoom = level_of(display, n, keys::attribute::zoom);
}

// Hides the displays and leaves the page markers alone; activate_weapon sets both.
void weapon_selection::disable_all() {
  for (const vx::ref<vx::game_object>& g : guns) show_panel(g, false);
}

void weapon_selection::next_weapon_btn_click(int wep_no) {
  // The old weapon must be hidden before current_weapon changes, or its number is lost.
  show_weapon(current_weapon, false, true);
  // With total_weapons at 2, a request for 3 or 0 shows weapon 1.
  current_weapon = wep_no > total_weapons || wep_no < 1 ? 1 : wep_no;
  show_weapon(current_weapon, true, true);
  click_sound(world());
}

void weapon_selection::prev_weapon_btn_click() {
  show_weapon(current_weapon, false, false);
  current_weapon -= 1;
  // From weapon 1 the step gives 0, which wraps to total_weapons.
  if (current_weapon <= 0) current_weapon = total_weapons;
  show_weapon(current_weapon, true, false);
  click_sound(world());
}

int weapon_selection::price_of(int weapon_no) const {
  // The result -1 means that no price is known; buy_weapon refuses it, whereas a price of 0 is a
  // valid free weapon.
  if (weapon_no < 0 || weapon_no >= static_cast<int>(guns.size())) return -1;
  const vx::ref<vx::game_object>& display = guns[static_cast<size_t>(weapon_no)];
  // Inside a template argument the plain name would find the member vector, so the class needs its
  // namespace.
  const auto* weapon = display ? display->get_component<game::guns>() : nullptr;
  return weapon ? weapon->price : -1;
}

void weapon_selection::buy_weapon() {
  click_sound(world());
  if (guns::owned(current_weapon)) return;
  const int price = price_of(current_weapon);
  if (price < 0) return;
  const int coins = profile().get_int(keys::total_coins, 0);
  if (coins < price) {
    show_panel(not_enough_coinobj, true);
    return;
  }
  profile().set_int(keys::weapons_unlocked_key(current_weapon), 1);
  // activate_weapon takes its number from game_data, so the selection must be stored before the
  // displays are rebuilt.
  game_data::Instance().set_ist_weapon_no(current_weapon);
  disable_all();
  activate_weapon();
  // The balance read before the price test is reduced here: 900 coins and a price of 500 leave
  // 400. The label is refreshed after this write, or it would show the old amount.
  profile().set_int(keys::total_coins, coins - price);
  show_total_coins();
}

void weapon_selection::next_pressed() {
  // Commits the weapon on show if owned and copies the levels, before the store opens on the way
  // to the mission.
  set_game_data_values();
  object().set_active(false);
  show_panel(store_panel, true);
  click_sound(world());
}

// Unlike going on, this does not commit the weapon on show, so one merely paged to stays
// unselected.
void weapon_selection::back_pressed() {
  object().set_active(false);
  show_panel(level_sel_panel, true);
  click_sound(world());
}

void weapon_selection::rate_us_pressed() {
  // Opens the page without recording a rating; that flag is written by rate_us_panel.
  if (!links::rate_us_link.empty()) vx::application::open_url(links::rate_us_link);
  click_sound(world());
}

VX_REGISTER_COMPONENT(weapon_selection)

}  // namespace game
