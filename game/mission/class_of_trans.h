// A point container: one ordered list of point transforms, found by the tag of its object
// (vehicle spawn points, routes, agent destinations).
#pragma once
#include <vector>

#include "engine/core/reflect.h"

namespace game {

/// Holds the points; the movers read them by index.
class class_of_trans : public vx::behaviour {
  VX_COMPONENT(class_of_trans)

 public:
  /// The points, in order.
  std::vector<vx::ref<vx::transform>> trasn;
};

}  // namespace game
