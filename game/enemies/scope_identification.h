// What starts and abandons the identification of a person: holding the raised scope on him starts its
// timer, turning the scope away before it ran out discards it.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// On a person beside `identity_shower`.
class scope_identification : public vx::behaviour {
  VX_COMPONENT(scope_identification)

 public:
  /// How near the scope's centre line must pass to the person's upper body, in metres.
  float aim_radius = 0.6f;
  /// The upper body's centre above the person's feet.
  float body_height = 1.35f;

  void update() override;

  /// The raised scope's centre line passes over this person now.
  bool under_scope() const;
};

}  // namespace game
