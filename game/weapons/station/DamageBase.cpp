/*
 * Registers the fields that warheads share by name, so that Damage takes them over with
 * inherits<DamageBase>().
 */
#include "game/weapons/station/DamageBase.h"

namespace game {

void DamageBase::describe(vx::type_builder<DamageBase>& t) {
  t.field<&DamageBase::Effect>("Effect")
      .field<&DamageBase::Owner>("Owner")
      .field<&DamageBase::Damage>("Damage")
      .field<&DamageBase::TargetTag>("TargetTag");
}

VX_REGISTER_COMPONENT(DamageBase)

}  // namespace game
