// An enemy bullet or rocket: flies straight to the aim its shooter gave it and hurts the player it
// touches on the way; a rocket explodes on the player, and may still wound him where it lands.
#pragma once
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace vx {
class collider;
}

namespace game {

/// On every enemy bullet and rocket template; a rocket template also carries the warhead `Damage`.
class enemy_bullet_mover : public vx::behaviour {
  VX_COMPONENT(enemy_bullet_mover)

 public:
  /// Units per second of game time.
  static constexpr float speed = 150;
  /// What a rocket's landing does to the player, one time in four.
  static constexpr float landing_damage = 7;

  /// The aim point, set by the shooter right after creation; the zero vector means none.
  vx::vec3 target;
  /// Damage on contact; a bullet replaces it with the level's bullet damage at start.
  float damage = 2;
  /// Editor: the projectile is a rocket.
  bool is_rocket = false;

  /// Faces the aim point as the template set it.
  void awake() override;
  /// Bullets take the level's damage; every projectile faces the aim its shooter set.
  void start() override;
  /// Flies toward the aim; at the aim a rocket lands, and the projectile goes.
  void update() override;
  /// The player's trigger: hurt him; a rocket detonates.
  void on_trigger_enter(vx::collider& other) override;

  /// A bullet's damage on `level`: the level halved, within 2..5.
  static float bullet_damage(int level);

 private:
  void face_target();
  bool landed_ = false;
};

}  // namespace game
