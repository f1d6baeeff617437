/*
 * Keeps the weapon choice in the player preferences, not in a field, so it does not depend on this
 * object's lifetime; the upgrade levels are plain fields.
 */
#include "game/profile/game_data.h"

#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"

namespace game {

void game_data::describe(vx::type_builder<game_data>& t) {
  t.field<&game_data::ist_clip_size>("ist_clip_size")
      .field<&game_data::ist_damage>("ist_damage")
      .field<&game_data::zoom>("zoom");
}

int game_data::ist_weapon_no() const {
  vx::player_prefs& prefs = vx::player_prefs::current();
  // Reading can therefore write: the first read without a stored choice saves weapon 1, and other
  // readers of the key then find it too.
  if (!prefs.has_key(keys::weapon_sel_1)) prefs.set_int(keys::weapon_sel_1, 1);
  return prefs.get_int(keys::weapon_sel_1);
}

void game_data::set_ist_weapon_no(int weapon_number) {
  vx::player_prefs::current().set_int(keys::weapon_sel_1, weapon_number);
}

VX_REGISTER_COMPONENT(game_data)

}  // namespace game
