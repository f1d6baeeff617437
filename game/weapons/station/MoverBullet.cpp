/*
 * Keeps a missile flying nose first: start() schedules its end, then each physics step turns the
 * nose to the current velocity and rewrites that velocity along the nose at Speed.
 */
#include "game/weapons/station/MoverBullet.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/physics/rigid_body.h"

namespace game {

void MoverBullet::describe(vx::type_builder<MoverBullet>& t) {
  t.inherits<WeaponBase>()
      .field<&MoverBullet::Lifetime>("Lifetime")
      .field<&MoverBullet::Speed>("Speed")
      .field<&MoverBullet::SpeedMax>("SpeedMax")
      .field<&MoverBullet::SpeedMult>("SpeedMult");
}

void MoverBullet::start() { world().destroy(object(), static_cast<float>(Lifetime)); }

void MoverBullet::fixed_update() {
  vx::rigid_body* body = object().get_component<vx::rigid_body>();
  if (!body) return;
  const vx::vec3 v = body->velocity();
  // A body at rest gives no direction to look along, so it keeps its rotation and sets off along
  // its nose.
  if (v.sqr_length() > 1e-6f) transform().set_rotation(vx::quat::look_rotation(v));
  body->set_velocity(transform().forward() * Speed);
  // The limit is tested before the gain, so the last gain may end slightly above SpeedMax.
  if (Speed < SpeedMax) Speed += SpeedMult * world().clock().fixed_delta_time();
}

VX_REGISTER_COMPONENT(MoverBullet)

}  // namespace game
