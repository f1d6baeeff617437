// The slide-in mover: a panel or prop that starts displaced and slides back to where it was placed along
// a curve, showing its follow-up objects on the way; it keeps sliding while the game is paused.
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/math/curve.h"
#include "engine/math/vec.h"

namespace game {

class curveMove : public vx::behaviour {
  VX_COMPONENT(curveMove)

 public:
  /// Progress per frame while the time scale is this low or lower.
  static constexpr float still_time_step = 0.025f;
  static constexpr float still_time_scale = 0.1f;
  /// Progress at which `next_obj` are shown.
  static constexpr float show_next_at = 0.4f;

  /// Progress 0..1 to the interpolation factor; a straight rise unless set.
  vx::anim_curve curve{{{0, 0, 1, 1}, {1, 1, 1, 1}}};
  float speed = 1;
  vx::vec3 targetToReach;
  float incrementStep = 0;
  vx::ref<vx::transform> thisTransform;
  bool QuickSlideOnEnable = true;
  vx::vec3 quickSlideDistance{-200, 0, 0};
  bool first_time = true;
  std::vector<vx::ref<vx::game_object>> next_obj;
  bool once = false;

  void start() override;
  void on_enable() override;
  void update() override;

 private:
  void reset();
};

}  // namespace game
