// The weapon holder on the player object: finds the guns, activates the one chosen in the front end and
// passes the controls' fire, zoom, reload and zoom-step requests to it.
#pragma once
#include <vector>

#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "game/weapons/Gun.h"

namespace game {

/// On the player's root object (tag "Player"), above the rig and the guns.
class GunHanddle : public vx::behaviour {
  VX_COMPONENT(GunHanddle)

 public:
  /// The player's view camera; guns switch only while it is enabled.
  vx::ref<vx::camera> FPScamera;
  /// The guns by weapon number (empty entries allowed); filled from the descendants at start when empty.
  std::vector<vx::ref<Gun>> Guns;
  /// Index of the current gun.
  int GunIndex = 0;
  /// The active gun.
  vx::ref<Gun> CurrentGun;

  /// Hands the view camera to every gun and activates the weapon chosen in the front end.
  void start() override;

  /// Deactivates every gun, then activates the one at `index` when there is one (view camera enabled only).
  void SwitchGun(int index);
  /// The next gun, wrapping to the first after the last.
  void SwitchGun();
  /// Fires the current gun.
  void Shoot();
  /// Raises or lowers the current gun's scope.
  void Zoom();
  /// Asks the current gun for a reload when it is ready.
  void Reload();
  /// One zoom step of the current gun.
  void ZoomAdjust(int value);
  /// Sets the breath-hold target of the current gun's rig.
  void HoldBreath(int value);
  /// Ends zooming and hides the current gun (the enemy kill cut-in).
  void hide_gun();
};

}  // namespace game
