// The small bar soldiers carry over their heads: its foreground shrinks toward the left edge as health
// falls.
#pragma once
#include "engine/core/reflect.h"
#include "engine/ui/ui_image.h"

namespace game {

/// On the bar object; "change_health" comes from the soldier it belongs to.
class health_bar_controller : public vx::behaviour {
  VX_COMPONENT(health_bar_controller)

 public:
  /// The UI image on its own object, taken when created.
  vx::ref<vx::ui_image> fg_image_bar;
  /// Editor: the bar's foreground, scaled and shifted.
  vx::ref<vx::game_object> fg_object;

  void awake() override;
  /// Health 0..100 (anything beyond is clamped) as the foreground's width.
  void change_health(int h);
};

}  // namespace game
