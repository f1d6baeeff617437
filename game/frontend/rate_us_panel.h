// The rate prompt: its buttons open the store page (remembering that the player rated), close the prompt,
// or leave the game.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// On the rate prompt panel.
class rate_us_panel : public vx::behaviour {
  VX_COMPONENT(rate_us_panel)

 public:
  void rate_us_pressed();
  void rate_us_ingame_pressed();
  void close_ingame_pressed();
  void close_main_menu_pressed();
};

}  // namespace game
