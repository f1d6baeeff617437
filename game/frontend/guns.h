// One weapon of the weapon panel: its lock overlay follows whether the player owns the weapon, and it
// holds the weapon's price, so a purchase never reads a number off a label.
#pragma once
#include <string>

#include "engine/core/reflect.h"

namespace game {

/// On each weapon's display object of the weapon panel.
class guns : public vx::behaviour {
  VX_COMPONENT(guns)

 public:
  int this_weapon_no = 1;
  /// Shown while the weapon is locked.
  vx::ref<vx::game_object> locked_obj;
  /// Shown once the weapon is owned.
  vx::ref<vx::game_object> unlocked_obj;
  int max_upgrade_limit = 5;
  /// `this_weapon_no` in decimal.
  std::string weapon_string;
  /// Coins the weapon costs.
  int price = 0;

  /// Builds `weapon_string` and creates the unlock key.
  void awake() override;
  void on_enable() override;
  /// Creates the unlock key when absent: weapon 1 comes owned, every other weapon locked.
  void set_player_prefs();
  /// The lock overlay or the owned view, as the unlock key says.
  void activate_lock_unlock();

  /// Whether the player owns weapon `weapon_no` (weapon 1 is owned until its key says otherwise).
  static bool owned(int weapon_no);
};

}  // namespace game
