// Keeps the settings toggles true to the current mute flags whenever the settings panel comes on show.
#pragma once
#include "engine/core/reflect.h"

namespace game {

class main_menu_1;

/// On the settings panel.
class CheckSetting : public vx::behaviour {
  VX_COMPONENT(CheckSetting)

 public:
  vx::ref<main_menu_1> menu;

  /// Sends the sound flag, then the music flag, through the menu's toggles.
  void on_enable() override;
};

}  // namespace game
