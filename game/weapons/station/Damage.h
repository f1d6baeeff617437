// A warhead: it detonates on impact (or on a fuse), hurts destructible props, blows up the vehicle it
// hits, pushes bodies and damages props in its blast, and a heavy one warns every soldier where it fell.
#pragma once
#include "engine/core/reflect.h"
#include "game/weapons/station/DamageBase.h"

namespace vx {
class collider;
struct collision;
}  // namespace vx

namespace game {

/// On missiles and rockets, the player's and the enemy's alike.
class Damage : public DamageBase {
  VX_COMPONENT(Damage)

 public:
  /// A warhead heavier than this sends "explode" to every living soldier when it hits.
  static constexpr int alarm_damage = 80;
  /// Seconds an explosion effect stays.
  static constexpr float effect_life = 3;

  /// The blast damages props and pushes bodies within `ExplosionRadius`.
  bool Explosive = false;
  float ExplosionRadius = 20;
  float ExplosionForce = 1000;
  /// Detonate on impact; otherwise on the fuse `TimeActive`.
  bool HitedActive = true;
  float TimeActive = 0;
  /// When the fuse started.
  float timetemp = 0;

  void start() override;
  /// The fuse.
  void update() override;
  void on_collision_enter(const vx::collision& c) override;
  void on_trigger_enter(vx::collider& other) override;

  /// One contact with `other`, in the order the rules give.
  void impact(vx::game_object& other);
  /// The explosion effect at the warhead's pose.
  void show_explosion();
  /// Detonates: the blast, then the warhead goes. Only the first call counts.
  void Active();

  bool detonated() const { return detonated_; }

 private:
  bool detonated_ = false;
  bool effect_shown_ = false;
};

}  // namespace game
