// Identifying a target person through the scope: while a timer runs the HUD's bar fills, and when it
// expires an arrow over the person marks him as a high or a low target.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// On a target person, below the root that carries the soldier's damage handling.
class identity_shower : public vx::behaviour {
  VX_COMPONENT(identity_shower)

 public:
  /// Editor: the arrows for a high and a low target.
  vx::ref<vx::game_object> tex_for_high;
  vx::ref<vx::game_object> tex_for_low;
  /// Editor: which arrow this person gets; also marks the high-value target of agent levels.
  bool target_is_high = false;
  bool bool_for_high = false;
  bool bool_for_low = false;
  /// The timer runs.
  bool identifying = false;
  /// Seconds left.
  float total_time = 1.5f;
  float end_time = 0;
  float init_time = 0;
  /// The configured duration, copied from `total_time` at start.
  float local_total_time = 1.5f;
  /// The bar (tag "identifying_controller"), found at start.
  vx::ref<vx::game_object> identifying_bar_GO;

  void start() override;
  void update() override;
  /// Starts the timer from the full duration.
  void start_visibility_timer();
  /// Hides the bar; an unfinished identification starts over next time.
  void discard_timer();
  bool identifying_or_not() const { return identifying; }
  bool identified_or_not() const { return bool_for_high || bool_for_low; }
  void show_arrow();
};

}  // namespace game
