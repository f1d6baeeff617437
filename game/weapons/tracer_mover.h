// The rifle's tracer streak: flies straight along its own forward once spawned, on game time, until its
// spawner removes it.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// Moves its object along its forward (+z) at `speed`; a time scale of 0 holds it.
class tracer_mover : public vx::behaviour {
  VX_COMPONENT(tracer_mover)

 public:
  /// Units per second of game time: slow enough for the streak to be seen leaving the muzzle.
  float speed = 300;

  /// One step along the forward axis.
  void update() override;
};

}  // namespace game
