// The HUD's identification bar: it fills while a target person is being identified through the scope.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// On the HUD object tagged "identifying_controller".
class identifying_controller : public vx::behaviour {
  VX_COMPONENT(identifying_controller)

 public:
  /// Editor: the object whose UI image's fill shows the progress.
  vx::ref<vx::game_object> image_for_identifying;
  /// Fill per second.
  float speed = 1;
  /// The duration the bar measures against; the person's configured duration when it tells one.
  float duration = 1.5f;

  /// Shows the bar and moves its fill toward the elapsed share of the timer.
  void fill_the_bar(float remaining);
  /// Empties and hides the bar.
  void disable_it();
};

}  // namespace game
