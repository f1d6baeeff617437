// A spinner: turns its object about one local axis every frame (the machine gun's barrel uses one).
#pragma once
#include <string>

#include "engine/core/reflect.h"

namespace game {

/// Turns its object by `speed` about the axis named by `rotate_along`.
class rotate : public vx::behaviour {
  VX_COMPONENT(rotate)

 public:
  /// One of "x", "y", "z", "-x", "-z".
  std::string rotate_along = "y";
  /// Degrees per frame about y; degrees per second about the other axes.
  float speed = 10;

  /// One turn step; an axis word it does not know is logged every frame.
  void update() override;
};

}  // namespace game
