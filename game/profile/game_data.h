// The selected weapon and its upgrade levels, carried from the front end into the mission.
#pragma once
#include "engine/core/reflect.h"
#include "game/profile/Singleton.h"

namespace game {

/// One per running game, found or created by the singleton lookup.
class game_data : public Singleton<game_data> {
  VX_COMPONENT(game_data)

 public:
  /// The singleton (runs the lookup).
  static game_data& Instance() { return mInstance(); }
  /// Stores a reference to `value` as the singleton when it is a game_data, else clears it.
  static void set_Instance(vx::component* value) { set_mInstance(value); }

  /// Clip-size upgrade level of the selected weapon.
  int ist_clip_size = 1;
  /// Damage upgrade level of the selected weapon.
  int ist_damage = 1;
  /// Zoom upgrade level of the selected weapon.
  int zoom = 1;

  /// The selected weapon number, read from the profile on every access; writes 1 when the key is absent.
  int ist_weapon_no() const;
  /// Writes the selected weapon number to the profile.
  void set_ist_weapon_no(int weapon_number);
};

}  // namespace game
