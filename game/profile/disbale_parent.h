// Lifts its object out of its parent at start, so it is placed with the parent in content but lives on its own.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// Detaches its object from its parent at start, keeping its world pose; the object stays in the scene.
class disbale_parent : public vx::behaviour {
  VX_COMPONENT(disbale_parent)

 public:
  /// Detaches the object.
  void start() override;
};

}  // namespace game
