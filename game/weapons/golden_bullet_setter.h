// Clears the golden bullet flag when a mission scene starts, so a kill camera cut short in the previous
// mission cannot keep the new one's enemy frozen.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// Placed once in each mission scene.
class golden_bullet_setter : public vx::behaviour {
  VX_COMPONENT(golden_bullet_setter)

 public:
  /// Clears `golden_effect_controller::is_golden_bullet`.
  void start() override;
};

}  // namespace game
