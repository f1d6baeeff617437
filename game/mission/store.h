// The HUD object's legacy store: its own on-screen store is never opened, but it still writes its profile
// defaults on a fresh install and has the HUD take the item counts at the start of a mission.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// On the HUD object, next to `InGameGUI`.
class store : public vx::behaviour {
  VX_COMPONENT(store)

 public:
  /// Item counts read at its start.
  int total_coins = 0;
  int air_strike_count = 0;
  int medic_pack_count = 0;

  /// Writes the defaults a fresh profile lacks.
  void awake() override;
  /// Reads the counts and sends "refresh_values" to its own object.
  void start() override;
};

}  // namespace game
