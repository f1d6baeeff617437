// A target for trying weapons on: it only says it was hit.
#pragma once
#include "engine/core/reflect.h"

namespace game {

class test_enemy_script : public vx::behaviour {
  VX_COMPONENT(test_enemy_script)

 public:
  void damage(int amount);
};

}  // namespace game
