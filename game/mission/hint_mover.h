// A tutorial hint marker: flies from the camera to one soldier, spinning so it catches the eye, and
// vanishes on arrival or when its soldier is no longer a target.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// On the hint marker made by `tut_manager`.
class hint_mover : public vx::behaviour {
  VX_COMPONENT(hint_mover)

 public:
  /// Degrees per second the marker turns about its own x axis.
  static constexpr float spin_speed = 100;

  /// The soldier the marker flies to.
  vx::ref<vx::game_object> enemy_player;
  /// Units per second.
  float speed = 25;

  /// Sets the marker's soldier.
  void get_enemy_obj(vx::ref<vx::game_object> soldier);
  void update() override;
};

}  // namespace game
