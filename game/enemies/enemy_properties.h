// Remembers the spawn id a mover was created with, for components that ask for it later.
#pragma once
#include "engine/core/reflect.h"

namespace game {

class enemy_properties : public vx::behaviour {
  VX_COMPONENT(enemy_properties)

 public:
  int my_id = -1;

  void my_spawn_id(int id) { my_id = id; }
};

}  // namespace game
