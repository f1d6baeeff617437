// The station's fire control on screen: held down it fires the active launcher every frame, as the F key
// does, so the machine gun keeps firing under a finger and a tap still fires once.
#pragma once
#include "engine/core/reflect.h"
#include "engine/ui/pointer_event.h"

namespace game {

class WeaponController;

/// On the station's fire button.
class station_fire_hold : public vx::behaviour, public vx::pointer_down_handler, public vx::pointer_up_handler {
  VX_COMPONENT(station_fire_hold)

 public:
  /// The station it fires.
  vx::ref<WeaponController> station;

  void on_pointer_down(const vx::pointer_event& e) override;
  void on_pointer_up(const vx::pointer_event& e) override;
  void update() override;
  void on_disable() override;

 private:
  void fire();
  int finger_ = -1;
};

}  // namespace game
