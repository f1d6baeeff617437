/*
 * Shows one weapon attribute's level as a bar and sells the next level for coins. Level and coin
 * total both live in the profile; awake builds the level's key, which fill_bar and upgrade_pressed
 * need before they can read it. A purchase stores the new level, redraws, stores the remaining
 * coins and then tells the weapon panel to show them.
 */
#include "game/frontend/inventory.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "game/frontend/panel_calls.h"
#include "game/profile/vocabulary.h"

namespace game {

void inventory::describe(vx::type_builder<inventory>& t) {
  t.field<&inventory::inventory_name>("inventory_name")
      .field<&inventory::weapon_number>("weapon_number")
      .field<&inventory::initial_value>("initial_value")
      .field<&inventory::final_value>("final_value")
      .field<&inventory::upgrade_price_text>("upgrade_price_text")
      .field<&inventory::upgrade_btn>("upgrade_btn")
      .field<&inventory::not_enough_coinobj>("not_enough_coinobj")
      .field<&inventory::bar_image>("bar_image")
      .field<&inventory::upgrade_prices>("upgrade_prices")
      .field<&inventory::weapon_name>("weapon_name")
      .field<&inventory::next_invent_no>("next_invent_no")
      .message<&inventory::fill_bar>(msg::fill_bar.str())
      .message<&inventory::upgrade_pressed>(msg::upgrade_pressed.str());
}

void inventory::awake() {
  weapon_name = keys::weapon_key(weapon_number, inventory_name);
  if (!profile().has_key(weapon_name)) profile().set_int(weapon_name, initial_value);
}

void inventory::on_enable() { fill_bar(); }

int inventory::price_of(int level) const {
  // -1 marks a missing price, so a price of 0 still counts as a real one and makes the level free.
  if (level < 0 || level >= static_cast<int>(upgrade_prices.size())) return -1;
  return upgrade_prices[static_cast<size_t>(level)];
}

void inventory::fill_bar() {
  const int level = profile().get_int(weapon_name);
  // Level 3 fills the bar to 0.6.
  if (bar_image) bar_image->set_fill_amount(static_cast<float>(level) * fill_per_level);
  const int price = price_of(level + 1);
  // At level 2 with final_value 3, the button shows if upgrade_prices[3] exists; at level 3 it is
  // hidden whatever the table holds.
  if (level < final_value && price >= 0) {
    show_panel(upgrade_btn, true);
    next_invent_no = level + 1;
    if (upgrade_price_text) upgrade_price_text->text = std::to_string(price);
  } else {
    show_panel(upgrade_btn, false);
    if (upgrade_price_text) upgrade_price_text->text.clear();
    next_invent_no = level;
  }
}

void inventory::upgrade_pressed() {
  const int level = profile().get_int(weapon_name);
  const int price = price_of(level + 1);
  // Repeats the limits of fill_bar because the press arrives as a message and does not depend on
  // the button being shown.
  if (level >= final_value || price < 0) return;
  const int coins = profile().get_int(keys::total_coins, 0);
  // An exact match is enough: 300 coins buy a level priced 300 and leave 0.
  if (coins < price) {
    show_panel(not_enough_coinobj, true);
    return;
  }
  profile().set_int(weapon_name, level + 1);
  // Must follow the write above, since fill_bar reads the level back from the profile.
  fill_bar();
  profile().set_int(keys::total_coins, coins - price);
  // Sent after the coins are stored, so a receiver reading the total gets the reduced one. Without
  // such a panel the purchase still stands.
  if (vx::transform* panel = transform().root().find(object_names::Weapon_Selection))
    world().send_message(panel->object(), msg::show_total_coins, {}, vx::send_mode::dont_require_receiver);
}

VX_REGISTER_COMPONENT(inventory)

}  // namespace game
