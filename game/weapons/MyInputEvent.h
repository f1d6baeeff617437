// The look area: a drag panel whose presses and drags become the camera rig's look input.
#pragma once
#include "engine/core/reflect.h"
#include "engine/math/vec.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_slider.h"
#include "game/weapons/FPSController.h"

namespace game {

/// On a UI element that takes pointer input. Works without a rig and without a sensitivity slider.
class MyInputEvent : public vx::behaviour,
                     public vx::pointer_down_handler,
                     public vx::drag_handler,
                     public vx::pointer_up_handler {
  VX_COMPONENT(MyInputEvent)

 public:
  /// Rig look input per pixel of drag, before the slider's damping.
  static constexpr float pixels_to_look = 0.025f;
  /// How much a full sensitivity slider damps the look input (a = 1 - this x slider value).
  static constexpr float slider_damping = 0.7f;

  /// A press on the panel is in progress.
  bool isDetecting = false;
  /// Where the pointer was at the last press or drag, in pixels.
  vx::vec2 lastMousePosition;
  /// The look input of the last drag.
  vx::vec2 mouseDirection;
  /// The tutorial; its "Zoom_tut" runs on a release during the look step (optional).
  vx::ref<vx::behaviour> tutorialComponent;
  /// The rig that takes the look input (optional).
  vx::ref<FPSController> controller;
  /// Damps the look input (optional).
  vx::ref<vx::ui_slider> sen_slider;
  /// A drag arrived since the last frame.
  bool isDrag = false;

  /// A press: starts detecting and stills the rig.
  void OnPointDown(const vx::pointer_event& e);
  /// A drag: the pointer's movement, scaled and damped, becomes the look input.
  void OnDrag(const vx::pointer_event& e);
  /// A release: the tutorial's look step may advance; the look input stops.
  void OnPointUp(const vx::pointer_event& e);

  void on_pointer_down(const vx::pointer_event& e) override { OnPointDown(e); }
  void on_drag(const vx::pointer_event& e) override { OnDrag(e); }
  void on_pointer_up(const vx::pointer_event& e) override { OnPointUp(e); }
  /// A finger that holds still stops turning the rig.
  void late_update() override;

 private:
  /// Sets both this panel's and the rig's look input.
  void set_direction(vx::vec2 direction);
};

}  // namespace game
