// The main menu's Play button until the real menu with its mission and level choice arrives.
#pragma once

#include "engine/core/reflect.h"

namespace game {

/// Bound to the Play button: starts the first level of the first mission.
class menu_play : public vx::behaviour {
  VX_COMPONENT(menu_play)

 public:
  void play_pressed();
};

}  // namespace game
