// The support items a player carries into a mission (air strikes, medic kits, shields): their counts
// from the profile, handed to the HUD, and their use.
#pragma once
#include "engine/content/prefab.h"
#include "engine/core/asset.h"
#include "engine/core/reflect.h"
#include "game/mission/InGameGUI.h"

namespace game {

/// One per mission scene, on the object tagged "store_item_controller".
class store_item_controller : public vx::behaviour {
  VX_COMPONENT(store_item_controller)

 public:
  /// Counts read from the profile.
  int air_strike_count = 0;
  int medic_pack_count = 0;
  int shield_count = 0;
  /// The object tagged "Player".
  vx::ref<vx::game_object> player;
  /// The HUD.
  vx::ref<InGameGUI> gui_script;
  /// The air-strike jet (carries `air_strike_movement`).
  vx::asset_ref<vx::prefab> jet;

  /// Writes the item defaults a fresh profile lacks.
  void awake() override;
  /// Reads the counts, hands them to the HUD and finds the player.
  void start() override;
  /// Re-reads the three counts and hands them to the HUD when it is known.
  void calculate_variable_values();
  /// Launches an air strike when one is left.
  void bombard_enemies();
  /// One air strike fewer (never below 0), stored, the HUD updated.
  void consume_air_strike();
  /// Heals the player with a medic kit when one is left.
  void use_medic_kit();
};

}  // namespace game
