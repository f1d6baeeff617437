// A homing missile body: flies along its nose with some wobble, turns toward its target, and when it
// seeks, picks up a target in front of it after a short straight run; its warhead goes off before the
// body's life ends.
#pragma once
#include "engine/core/reflect.h"
#include "game/weapons/station/WeaponBase.h"

namespace game {

/// On a missile template, with a rigid body and a `Damage` warhead.
class MoverMissile : public WeaponBase {
  VX_COMPONENT(MoverMissile)

 public:
  /// How fast it turns toward the target (per second).
  float Damping = 3;
  /// Speed per unit of physics step length.
  float Speed = 80;
  float SpeedMax = 80;
  float SpeedMult = 1;
  /// Wobble added to the velocity every step, per axis.
  vx::vec3 Noise{20, 20, 20};
  /// Smallest cosine between its nose and the target for keeping or taking one.
  float TargetLockDirection = 0.5f;
  /// Targets farther than this are not taken.
  int DistanceLock = 70;
  /// Frames of straight flight before it seeks.
  int DurationLock = 40;
  bool Seeker = false;
  /// Seconds before the body goes; the warhead goes off half a second earlier.
  float LifeTime = 5;
  /// It holds a target.
  bool locked = false;
  /// Frames flown.
  int timetorock = 0;
  /// Launch time.
  float timeCount = 0;

  void start() override;
  void fixed_update() override;
  void update() override;

 private:
  /// The cosine between the nose and the direction to `o`.
  float facing(const vx::game_object& o) const;
  static vx::vec3 aim_point(const vx::game_object& o);
  void seek();
  bool warhead_gone_ = false;
};

}  // namespace game
