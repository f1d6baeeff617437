// The machine gun's bullet: flies to the point under the crosshair and chips at the enemy it touches.
#pragma once
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace vx {
class collider;
}

namespace game {

/// On the machine-gun bullet template.
class player_bullet_mover : public vx::behaviour {
  VX_COMPONENT(player_bullet_mover)

 public:
  /// Units per second of game time.
  static constexpr float speed = 200;
  /// Seconds a bullet lives at most.
  static constexpr float life = 2;
  /// What one bullet does to a vehicle.
  static constexpr int damage = 2;

  /// The aim point; the zero vector means the bullet had none and goes at once.
  vx::vec3 target;

  void start() override;
  void update() override;
  void on_trigger_enter(vx::collider& other) override;

 private:
  bool spent_ = false;
};

}  // namespace game
