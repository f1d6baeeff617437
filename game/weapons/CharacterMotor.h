// The rig's character motor, reduced to what the camera rig uses: the inputs it is handed and the
// speed it reports. The player stands at a fixed vantage point, so nothing here walks.
#pragma once
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace game {

/// Holds the movement inputs and boost factor of the rig, and reports how fast its object moves.
class CharacterMotor : public vx::behaviour {
  VX_COMPONENT(CharacterMotor)

 public:
  /// Speed multiplier; the rig eases it back to 1 every frame.
  float boost = 1;
  /// Movement direction handed over by the rig.
  vx::vec3 inputMoveDirection;
  /// Jump request handed over by the rig.
  bool inputJump = false;

  /// Velocity of the character controller on this object, zero when it has none.
  vx::vec3 velocity() const;
};

}  // namespace game
