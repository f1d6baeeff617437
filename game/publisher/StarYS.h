// Asks the host for a custom ad whenever its object appears.
#pragma once
#include "engine/core/reflect.h"

namespace game {

class StarYS : public vx::behaviour {
  VX_COMPONENT(StarYS)

 public:
  void on_enable() override;
};

}  // namespace game
