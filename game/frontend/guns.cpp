/*
 * Keeps a weapon's ownership as a profile key and switches its locked and unlocked views to match.
 * awake creates the key that activate_lock_unlock later reads, and the message of that name lets a
 * sender redraw the views after the key changes. owned is static, so it answers for a weapon whose
 * component has not run yet.
 */
#include "game/frontend/guns.h"

#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "game/frontend/panel_calls.h"
#include "game/profile/vocabulary.h"

namespace game {

void guns::describe(vx::type_builder<guns>& t) {
  t.field<&guns::this_weapon_no>("this_weapon_no")
      .field<&guns::locked_obj>("locked_obj")
      .field<&guns::unlocked_obj>("unlocked_obj")
      .field<&guns::max_upgrade_limit>("max_upgrade_limit")
      .field<&guns::weapon_string>("weapon_string")
      .field<&guns::price>("price")
      .message<&guns::set_player_prefs>(msg::set_player_prefs.str())
      .message<&guns::activate_lock_unlock>(msg::activate_lock_unlock.str());
}

bool guns::owned(int weapon_no) {
  const std::string key = keys::weapons_unlocked_key(weapon_no);
  // Must agree with the default set_player_prefs writes, or the answer would change once awake
  // creates the key.
  if (!profile().has_key(key)) return weapon_no == 1;
  return profile().get_int(key) != 0;
}

void guns::awake() {
  weapon_string = std::to_string(this_weapon_no);
  set_player_prefs();
}

void guns::on_enable() { activate_lock_unlock(); }

void guns::set_player_prefs() {
  const std::string key = keys::weapons_unlocked_key(this_weapon_no);
  // An existing key is left alone, so a weapon bought earlier is not locked again.
  if (!profile().has_key(key)) profile().set_int(key, this_weapon_no == 1 ? 1 : 0);
}

void guns::activate_lock_unlock() {
  const bool unlocked = profile().get_int(keys::weapons_unlocked_key(this_weapon_no)) != 0;
  show_panel(locked_obj, !unlocked);
  show_panel(unlocked_obj, unlocked);
}

VX_REGISTER_COMPONENT(guns)

}  // namespace game
