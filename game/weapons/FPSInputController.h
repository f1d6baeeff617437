// The fire and zoom buttons of the mission, and the cue sent when the zoom slider leaves or returns to zero.
#pragma once
#include "engine/core/reflect.h"
#include "engine/ui/ui_slider.h"
#include "game/mission/InGameGUI.h"
#include "game/weapons/GunHanddle.h"

namespace game {

/// Beside the weapon holder on the player, or on the controls canvas, whose buttons are bound to
/// `shoot_pressed` and `zoom_pressed`; away from the player it works the player's weapon holder.
class FPSInputController : public vx::behaviour {
  VX_COMPONENT(FPSInputController)

 public:
  /// The zoom slider value that counts as raised.
  static constexpr float raised_threshold = 0.05f;

  /// The weapon holder: the one on this object, else the one on the object tagged "Player".
  vx::ref<GunHanddle> gunHanddle;
  /// The zoom slider also read by the rifle.
  vx::ref<vx::ui_slider> zoom_slider;
  /// The HUD on the object tagged "ingamegui".
  vx::ref<InGameGUI> gui_script;
  /// The zoom slider is raised.
  bool called = false;

  /// Fire button: the rifle shoots; during the tutorial's shoot step the tutorial completes.
  void shoot_pressed();
  /// Zoom button: during the tutorial's zoom step the tutorial moves on; the scope toggles.
  void zoom_pressed();

  /// Takes the weapon holder beside it.
  void awake() override;
  /// Finds the HUD.
  void start() override;
  /// Sends "fade_in" to the fade overlay whenever the zoom slider is raised or lowered again.
  void update() override;

 private:
  /// The weapon holder, looked up on the player when none is known yet.
  GunHanddle* holder();
  /// Sends a tutorial message when the tutorial is at `step`.
  void tell_tutorial(int step, vx::name message) const;
};

}  // namespace game
