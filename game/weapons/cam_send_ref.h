// On the scope camera object: tells the active rifle and the look control which camera renders the scope.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// Registers its own object as the scope camera each time it becomes active.
class cam_send_ref : public vx::behaviour {
  VX_COMPONENT(cam_send_ref)

 public:
  /// Sends "currently_gun_zoom_cam_active" up through its ancestors and "scope_cam" to the object tagged "gun".
  void on_enable() override;
};

}  // namespace game
