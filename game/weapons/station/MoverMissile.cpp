#include "game/weapons/station/MoverMissile.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/profile/vocabulary.h"

namespace game {

void MoverMissile::describe(vx::type_builder<MoverMissile>& t) {
  t.inherits<WeaponBase>()
      .field<&MoverMissile::Damping>("Damping")
      .field<&MoverMissile::Speed>("Speed")
      .field<&MoverMissile::SpeedMax>("SpeedMax")
      .field<&MoverMissile::SpeedMult>("SpeedMult")
      .field<&MoverMissile::Noise>("Noise")
      .field<&MoverMissile::TargetLockDirection>("TargetLockDirection")
      .field<&MoverMissile::DistanceLock>("DistanceLock")
      .field<&MoverMissile::DurationLock>("DurationLock")
      .field<&MoverMissile::Seeker>("Seeker")
      .field<&MoverMissile::LifeTime>("LifeTime")
      .field<&MoverMissile::locked>("locked");
}

void MoverMissile::start() {
  timeCount = world().time();
  world().destroy(object(), LifeTime);
}

void MoverMissile::fixed_update() {
  vx::rigid_body* body = object().get_component<vx::rigid_body>();
  if (!body) return;
  vx::random_source& r = vx::rng();
  const vx::vec3 wobble{r.range(-Noise.x, Noise.x), r.range(-Noise.y, Noise.y), r.range(-Noise.z, Noise.z)};
  const float step = world().clock().fixed_delta_time();
  body->set_velocity(transform().forward() * (Speed * step) + wobble);
  if (Speed < SpeedMax) Speed += SpeedMult * step;
}

float MoverMissile::facing(const vx::game_object& o) const {
  return vx::dot(vx::normalize(o.transform().position() - transform().position()), transform().forward());
}

// A vehicle stands on its root at the ground: steering at its body, not its wheels, keeps the missile off
// the ground in front of it.
vx::vec3 MoverMissile::aim_point(const vx::game_object& o) {
  if (const auto* body = o.get_component<vx::collider>()) return body->bounds().center();
  return o.transform().position();
}

void MoverMissile::update() {
  if (!warhead_gone_ && world().time() >= timeCount + LifeTime - 0.5f) {
    warhead_gone_ = true;
    send_message(msg::Active, {}, vx::send_mode::dont_require_receiver);
  }
  if (Target) {
    const vx::vec3 to = aim_point(*Target) - transform().position();
    if (to.sqr_length() > 1e-6f)
      transform().set_rotation(
          vx::slerp(transform().rotation(), vx::quat::look_rotation(to), world().delta_time() * Damping));
    if (facing(*Target) < TargetLockDirection) Target = nullptr;
  }
  if (Seeker && ++timetorock > DurationLock && !Target) seek();
  if (!Target) locked = false;
}

// The seeker holds the target it has while that stays ahead; without one it takes the vehicle most nearly
// ahead. Taking each vehicle it found in turn, frame after frame, sent a missile between two of them
// weaving into the ground.
void MoverMissile::seek() {
  float best = TargetLockDirection;
  for (const std::string& tag : TargetTag) {
    for (vx::game_object* o : world().find_all_with_tag(vx::name(tag))) {
      const float ahead = facing(*o);
      if (ahead < best ||
          vx::distance(o->transform().position(), transform().position()) >= static_cast<float>(DistanceLock))
        continue;
      best = ahead;
      Target = o->self();
      locked = true;
    }
  }
}

VX_REGISTER_COMPONENT(MoverMissile)

}  // namespace game
