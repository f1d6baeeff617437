// Slows one clip of its object's animation down (idle sway, slow flags).
#pragma once
#include <string>

#include "engine/core/reflect.h"

namespace game {

/// At start sets the playback speed of the clip `animation_name` to 0.3.
class animation_acc_time : public vx::behaviour {
  VX_COMPONENT(animation_acc_time)

 public:
  /// The clip to slow down.
  std::string animation_name;

  /// Sets the clip's speed.
  void start() override;
};

}  // namespace game
