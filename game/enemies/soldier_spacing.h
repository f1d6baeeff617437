// Keeps living soldiers from standing inside each other: each frame a soldier closer to another than their
// two radii steps back by half the overlap, whether it walks on the nav mesh or straight.
#pragma once
#include <vector>

#include "engine/core/reflect.h"

namespace game {

/// On every soldier's root object.
class soldier_spacing : public vx::behaviour {
  VX_COMPONENT(soldier_spacing)

 public:
  /// Half the room a soldier keeps to itself, in units.
  float radius = 0.4f;

  void on_enable() override;
  void on_disable() override;
  void late_update() override;

  /// The soldiers spacing themselves now.
  static const std::vector<soldier_spacing*>& living() { return living_; }

 private:
  static inline std::vector<soldier_spacing*> living_;
};

}  // namespace game
