// A straight missile body: flies along its nose on its rigid body, speeding up to its top speed.
#pragma once
#include "engine/core/reflect.h"
#include "game/weapons/station/WeaponBase.h"

namespace game {

/// On a missile template, with a rigid body and usually a `Damage` warhead.
class MoverBullet : public WeaponBase {
  VX_COMPONENT(MoverBullet)

 public:
  /// Seconds before the body goes.
  int Lifetime = 5;
  float Speed = 80;
  float SpeedMax = 80;
  float SpeedMult = 1;

  void start() override;
  void fixed_update() override;
};

}  // namespace game
