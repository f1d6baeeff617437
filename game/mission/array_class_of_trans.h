// A list of point containers indexed by spawn id (patrol routes, attack points per spawn id).
#pragma once
#include <vector>

#include "engine/core/reflect.h"
#include "game/mission/class_of_trans.h"

namespace game {

/// Entry k is the container of the mover created at spawn point k.
class array_class_of_trans : public vx::behaviour {
  VX_COMPONENT(array_class_of_trans)

 public:
  /// The containers, by spawn id.
  std::vector<vx::ref<class_of_trans>> class_of_trans_array;
};

}  // namespace game
