// What launchers and missile bodies share: who fired, what they aim at and which tags count as targets.
#pragma once
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace game {

/// The base of `WeaponLauncher`, `MoverBullet` and `MoverMissile`.
class WeaponBase : public vx::behaviour {
  VX_COMPONENT(WeaponBase)

 public:
  /// Who fired; a launcher defaults it to its root object.
  vx::ref<vx::game_object> Owner;
  /// The object aimed at, when there is one.
  vx::ref<vx::game_object> Target;
  /// Tags of the objects that may become targets.
  std::vector<std::string> TargetTag{"Enemy"};
  /// Projectiles are pushed by physics.
  bool RigidbodyProjectile = false;
  /// The spin each shot gives `TorqueObject`, in degrees per second about each axis.
  vx::vec3 TorqueSpeedAxis;
  /// Spins after each shot (a machine gun's barrels); optional.
  vx::ref<vx::game_object> TorqueObject;
};

}  // namespace game
