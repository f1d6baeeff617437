/*
 * Seeds missing profile entries in awake(), then in start() copies three counts into its fields
 * and sends a refresh message to its own object. Seeding has to come first, so that the counts
 * read afterwards include the defaults.
 */
#include "game/mission/store.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {
void default_int(std::string_view key, int value) {
  vx::player_prefs& prefs = vx::player_prefs::current();
  // Tests for the key, not for its value, so a stored 0, such as air strikes all used up, is not
  // topped up again.
  if (!prefs.has_key(key)) prefs.set_int(key, value);
}
}  // namespace

void store::describe(vx::type_builder<store>& t) {
  t.field<&store::total_coins>("total_coins")
      .field<&store::air_strike_count>("air_strike_count")
      .field<&store::medic_pack_count>("medic_pack_count");
}

void store::awake() {
  default_int(keys::total_coins, 0);
  default_int(keys::air_strike_count, 4);
  default_int(keys::medic_pack_count, 2);
  default_int(keys::armour_selected, -1);
  default_int(keys::armour_equipped, 0);
  default_int(keys::rate_us_pressed, 0);
}

void store::start() {
  vx::player_prefs& prefs = vx::player_prefs::current();
  total_coins = prefs.get_int(keys::total_coins);
  air_strike_count = prefs.get_int(keys::air_strike_count);
  medic_pack_count = prefs.get_int(keys::medic_pack_count);
  // Sent last, when the defaults are already in the profile for whoever handles it.
  world().send_message(object(), msg::refresh_values, {}, vx::send_mode::dont_require_receiver);
}

VX_REGISTER_COMPONENT(store)

}  // namespace game
