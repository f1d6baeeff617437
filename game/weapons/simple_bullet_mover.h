// A plain bullet body: flies straight to the hit point at a fixed speed and delivers the rifle's damage
// there, without slow motion or camera.
#pragma once
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace game {

/// On a bullet object; reached by "set_final_target" and "set_final_gb" like the golden bullet.
class simple_bullet_mover : public vx::behaviour {
  VX_COMPONENT(simple_bullet_mover)

 public:
  /// Units per game second.
  float speed_of_bullet = 1000;
  /// The hit point.
  vx::vec3 final_target;
  /// The object hit.
  vx::ref<vx::game_object> final_gb;

  /// Moves toward the hit point while time runs; on arrival damages the target and removes the bullet.
  void update() override;

  /// Stores the hit point and turns the bullet toward it.
  void set_final_target(vx::vec3 target);
  /// Stores the object hit.
  void set_final_gb(vx::ref<vx::game_object> hit);

 private:
  void arrive();

  bool arrived_ = false;
};

}  // namespace game
