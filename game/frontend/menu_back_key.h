// The keyboard's back key (Escape, a phone's back button) in the menu: it closes the notice or question on
// show, else steps back from the panel on show as its back button does, and on the main menu itself starts
// the exit flow.
#pragma once
#include "engine/core/reflect.h"

namespace game {

class main_menu_1;

/// On the menu scene's root object, next to `main_menu_1`.
class menu_back_key : public vx::behaviour {
  VX_COMPONENT(menu_back_key)

 public:
  void update() override;
  /// What one press of the key does.
  void back();
};

}  // namespace game
