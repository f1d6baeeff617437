/*
 * Draws a weapon's stored clip-size level as a row of markers and offers the next level's price
 * while there is one to buy. The level lives in the profile, not in a field, and nothing here
 * raises it. After it changes elsewhere, the activate_blips message or a new enable brings the row
 * up to date.
 */
#include "game/frontend/clip_size_controller.h"

#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "game/frontend/panel_calls.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {
std::string key_of(int weapon_number) { return keys::weapon_key(weapon_number, keys::attribute::clipsize); }
}  // namespace

void clip_size_controller::describe(vx::type_builder<clip_size_controller>& t) {
  t.field<&clip_size_controller::weapon_number>("weapon_number")
      .field<&clip_size_controller::initial_value>("initial_value")
      .field<&clip_size_controller::final_value>("final_value")
      .field<&clip_size_controller::upgrade_price_text>("upgrade_price_text")
      .field<&clip_size_controller::upgrade_btn>("upgrade_btn")
      .field<&clip_size_controller::blips>("blips")
      .field<&clip_size_controller::upgrade_prices>("upgrade_prices")
      .field<&clip_size_controller::weapon_name>("weapon_name")
      .message<&clip_size_controller::activate_blips>(msg::activate_blips.str());
}

void clip_size_controller::awake() {
  weapon_name = std::to_string(weapon_number);
  // Written only when absent, so a level already bought survives the next load.
  if (!profile().has_key(key_of(weapon_number))) profile().set_int(key_of(weapon_number), initial_value);
}

void clip_size_controller::on_enable() { activate_blips(); }

void clip_size_controller::activate_blips() {
  const int level = profile().get_int(key_of(weapon_number));
  // Level 1 shows markers 0 and 1; a negative level shows none.
  for (size_t i = 0; i < blips.size(); ++i) show_panel(blips[i], static_cast<int>(i) <= level);
  const size_t next = static_cast<size_t>(level) + 1;
  // Price i is for reaching level i, so with final_value 3 a level of 2 needs a fourth entry,
  // upgrade_prices[3]. The test for a negative level matters because -1 would make `next` 0 and
  // offer the first price.
  if (level >= 0 && level < final_value && next < upgrade_prices.size()) {
    show_panel(upgrade_btn, true);
    if (upgrade_price_text) upgrade_price_text->text = std::to_string(upgrade_prices[next]);
  } else {
    show_panel(upgrade_btn, false);
    if (upgrade_price_text) upgrade_price_text->text.clear();
  }
}

VX_REGISTER_COMPONENT(clip_size_controller)

}  // namespace game
