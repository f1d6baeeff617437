// A zoom-step button: steps the rifle's zoom index `Gun::IndexZoom` up or down.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// On a zoom-step button; its click is bound to `ButtonPressedAction`.
class ZoomInOut : public vx::behaviour {
  VX_COMPONENT(ZoomInOut)

 public:
  /// Which way the button steps.
  enum ButtonType { zoomIn = 0, zoomOut = 1 };
  /// The highest zoom step the buttons reach.
  static constexpr int top_step = 3;

  /// One of ButtonType.
  int btnType = zoomIn;

  /// zoomIn raises the zoom step by one up to `top_step`; zoomOut lowers it by one down to 0.
  void ButtonPressedAction();

  /// Reports a `btnType` that names no button type.
  void awake() override;
};

}  // namespace game
