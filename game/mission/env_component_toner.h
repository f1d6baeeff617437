// Tones the scene down for phones at start: no shadows on mesh renderers and no mesh colliders, so
// targets are hit through their simpler colliders only.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// On the mission scene; acts once, at start.
class env_component_toner : public vx::behaviour {
  VX_COMPONENT(env_component_toner)

 public:
  /// Switches shadows off on every mesh renderer and removes every mesh collider.
  void start() override;
};

}  // namespace game
