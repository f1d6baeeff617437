// Sets the golden bullet off: the shot's sound at the spawn, then the barrel and muzzle flash left
// behind at the muzzle while the bullet itself starts flying.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// On the golden bullet template's root.
class golden_bullet_starter : public vx::behaviour {
  VX_COMPONENT(golden_bullet_starter)

 public:
  /// The barrel model the bullet carries (editor); left behind and removed 0.5 s into the flight.
  vx::ref<vx::game_object> barrel_obj;
  /// The muzzle flash (editor); left behind, shown and removed after 1 s.
  vx::ref<vx::game_object> muzzle;
  /// The flight has been started.
  bool reached = false;

  /// Asks for the shot's sound as the bullet is spawned.
  void awake() override;
  /// Leaves the barrel and muzzle behind and starts the flight.
  void start() override;

  /// Shows the muzzle flash, starts the flight and the flight's sound, and schedules the left-behind
  /// pieces' removal.
  void reached_at_point();
};

}  // namespace game
