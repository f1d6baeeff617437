// The player's ragdoll view: when the kill sequence drops the body, the view tips over and sinks to the
// ground.
#pragma once
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace game {

/// On the player's ragdoll template.
class fall_view : public vx::behaviour {
  VX_COMPONENT(fall_view)

 public:
  /// Seconds of game time the fall takes.
  float fall_time = 0.8f;
  /// How far the view sinks, and the roll and pitch it ends at, in degrees.
  float drop = 1.3f;
  vx::vec3 fallen_angles{-25, 0, 75};

  void start() override;
  void update() override;

 private:
  vx::ref<vx::transform> view_;
  vx::vec3 from_position_;
  vx::vec3 from_angles_;
  float elapsed_ = 0;
};

}  // namespace game
