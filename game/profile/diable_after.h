// Switches its object off a while after the object is switched on (pop-ups, hit markers).
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// Each time it is enabled, schedules "disable" after `disable_after` seconds of game time.
class diable_after : public vx::behaviour {
  VX_COMPONENT(diable_after)

 public:
  /// Seconds of game time the object stays on.
  float disable_after = 1.5f;

  /// Schedules "disable".
  void on_enable() override;
  /// Switches its own object off.
  void disable();
};

}  // namespace game
