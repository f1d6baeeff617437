// The look-sensitivity slider: shows the stored setting "sen_value" at half scale and hands it to the look.
#pragma once
#include "engine/core/reflect.h"
#include "engine/ui/ui_slider.h"

namespace game {

/// On (or beside) the sensitivity slider; its change event is bound to `on_slider_change`.
class sensitivity_value : public vx::behaviour {
  VX_COMPONENT(sensitivity_value)

 public:
  /// The setting never goes below this ...
  static constexpr float min_setting = 0.1f;
  /// ... nor above this; a fresh install uses `default_setting`.
  static constexpr float max_setting = 2.0f;
  static constexpr float default_setting = 1.0f;

  /// The slider that shows half the setting.
  vx::ref<vx::ui_slider> sen_slider;

  /// Loads the setting: writes the default when absent, shows half of it, and sets `MouseLook::sensitivity`.
  void set_value();
  /// Stores twice the slider's value, clamped to the setting's range, then loads it again.
  void on_slider_change();

  /// The setting is loaded each time the slider becomes active ...
  void on_enable() override { set_value(); }
  /// ... and once more when it starts.
  void start() override { set_value(); }
};

}  // namespace game
