// A station weapon model's raise: each time the model is shown it swings up into place (by its clip, or
// by turning from a start angle), and the station holds while it does.
#pragma once
#include "engine/anim/animation.h"
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace game {

class WeaponController;

/// On a station weapon model.
class play_animation : public vx::behaviour {
  VX_COMPONENT(play_animation)

 public:
  /// Degrees per second the model turns without a clip.
  static constexpr float turn_speed = 100;
  /// Within this many degrees the model snaps into place.
  static constexpr float snap_degrees = 5;

  bool play_anim = false;
  /// The station on the object tagged "weapon_controller".
  vx::ref<WeaponController> weapon_controller;
  /// Editor: the resting and the starting local angles.
  vx::vec3 target_euler_angle;
  vx::vec3 start_angle;
  /// Editor: a clip animation with a "start_anim" clip; optional.
  vx::ref<vx::animation> anim;

  void on_enable() override;
  void update() override;

 private:
  void set_station(bool animating);
};

}  // namespace game
