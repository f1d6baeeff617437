// What kind of cover a firing point offers: a pillar to step out from, or a low blocker to crouch behind.
#pragma once
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace game {

/// On every firing point's object; a point with neither flag is open ground.
class target_properties : public vx::behaviour {
  VX_COMPONENT(target_properties)

 public:
  /// For a pillar: the spot beside it the soldier steps out to before firing.
  vx::ref<vx::transform> pillar_new_destination;
  bool is_pillar = false;
  bool is_blocker = false;
};

}  // namespace game
