// What the station shows on screen from the HUD's state: a crosshair (red on a target) while the
// machine gun is up, and the rockets left.
#pragma once
#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace game {

class InGameGUI;

/// On the station's controls panel.
class station_hud : public vx::behaviour {
  VX_COMPONENT(station_hud)

 public:
  vx::ref<vx::game_object> crosshair;
  vx::ref<vx::game_object> red_crosshair;
  vx::ref<vx::ui_text> rocket_count;

  void start() override;
  void late_update() override;

 private:
  vx::ref<InGameGUI> gui_;
  int shown_rockets_ = -1;
};

}  // namespace game
