// The golden bullet's glow: rises from invisible to half alpha once the flight begins.
#pragma once
#include "engine/core/reflect.h"
#include "engine/math/vec.h"
#include "engine/render/renderer.h"

namespace game {

/// On the golden bullet template's root; reached by "fade_out" (and "fade_in", which does nothing).
class fade_in_out : public vx::behaviour {
  VX_COMPONENT(fade_in_out)

 public:
  /// The glow whose material colour "_TintColor" is faded (editor).
  vx::ref<vx::renderer> render_to_fade;
  /// The fade runs.
  bool is_fade_out = false;
  /// The glow's colour when the fade began.
  vx::color start_color;
  /// The colour being shown; its alpha climbs from 0.
  vx::color end_color;

  /// Raises the glow's alpha a step while the fade runs.
  void update() override;

  /// Starts the fade from the glow's colour at alpha 0.
  void fade_out();
  /// Nothing: the glow never fades the other way.
  void fade_in();
};

}  // namespace game
