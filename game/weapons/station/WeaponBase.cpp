/*
 * Registers the ownership, aiming and spin settings by name; launchers and missile bodies take
 * them over with inherits<WeaponBase>() in their own describe().
 */
#include "game/weapons/station/WeaponBase.h"

namespace game {

void WeaponBase::describe(vx::type_builder<WeaponBase>& t) {
  t.field<&WeaponBase::Owner>("Owner")
      .field<&WeaponBase::Target>("Target")
      .field<&WeaponBase::TargetTag>("TargetTag")
      .field<&WeaponBase::RigidbodyProjectile>("RigidbodyProjectile")
      .field<&WeaponBase::TorqueSpeedAxis>("TorqueSpeedAxis")
      .field<&WeaponBase::TorqueObject>("TorqueObject");
}

VX_REGISTER_COMPONENT(WeaponBase)

}  // namespace game
