#include "game/weapons/station/Damage.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/station/DamageManager.h"

namespace game {
namespace {

/// The blast throws bodies upwards as if it went off this far below the warhead.
constexpr float upwards_modifier = 3;

}  // namespace

void Damage::describe(vx::type_builder<Damage>& t) {
  t.inherits<DamageBase>()
      .field<&Damage::Explosive>("Explosive")
      .field<&Damage::ExplosionRadius>("ExplosionRadius")
      .field<&Damage::ExplosionForce>("ExplosionForce")
      .field<&Damage::HitedActive>("HitedActive")
      .field<&Damage::TimeActive>("TimeActive")
      .message<&Damage::show_explosion>(msg::show_explosion.str())
      .message<&Damage::Active>(msg::Active.str());
}

void Damage::start() { timetemp = world().time(); }

void Damage::update() {
  if (!HitedActive && world().time() >= timetemp + TimeActive) Active();
}

void Damage::on_collision_enter(const vx::collision& c) {
  if (c.other) impact(*c.other);
}

void Damage::on_trigger_enter(vx::collider& other) { impact(other.object()); }

// Once detonated, later contacts of the same step (or the next) find nothing left to do.
void Damage::impact(vx::game_object& other) {
  if (detonated_) return;
  if (HitedActive && !other.compare_tag(tags::Particle) && other.tag() != object().tag()) {
    if (!Explosive) {
      if (auto* prop = other.get_component<DamageManager>()) prop->ApplyDamage(DamageBase::Damage);
    }
    Active();
  }
  if (other.compare_tag(tags::Enemy)) world().send_message(other, msg::explode);
  if (other.compare_tag(tags::building_blocker)) Active();
  // Soldiers decide for themselves whether the point is near enough; not every kind listens.
  if (DamageBase::Damage > alarm_damage) {
    const vx::vec3 at = transform().position();
    for (vx::game_object* soldier : world().find_all_with_tag(tags::enemy_soldier))
      world().send_message(*soldier, msg::explode, at, vx::send_mode::dont_require_receiver);
  }
}

void Damage::show_explosion() {
  effect_shown_ = true;
  if (Effect)
    world().destroy(vx::instantiate(world(), Effect, transform().position(), transform().rotation()), effect_life);
}

// A detonation nobody announced with "show_explosion" (the player's missiles) still shows its effect.
void Damage::Active() {
  if (detonated_) return;
  detonated_ = true;
  if (!effect_shown_) show_explosion();
  if (Explosive) {
    const vx::vec3 at = transform().position();
    for (vx::collider* c : vx::physics::overlap_sphere(at, ExplosionRadius)) {
      if (c->object().is_destroying()) continue;
      if (auto* prop = c->object().get_component<DamageManager>()) prop->ApplyDamage(DamageBase::Damage);
      if (vx::rigid_body* body = c->attached_rigidbody())
        body->add_explosion_force(ExplosionForce, at, ExplosionRadius, upwards_modifier);
    }
  }
  world().destroy(object());
}

VX_REGISTER_COMPONENT(Damage)

}  // namespace game
