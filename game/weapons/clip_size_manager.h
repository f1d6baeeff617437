// The HUD's magazine display: one marker per bullet left, and a fired-bullet effect.
#pragma once
#include <vector>

#include "engine/core/reflect.h"

namespace game {

/// On the object the rifle reports to with "set_bullet_active".
class clip_size_manager : public vx::behaviour {
  VX_COMPONENT(clip_size_manager)

 public:
  /// Element k (k >= 1) stands for bullet k; element 0 is not used.
  std::vector<vx::ref<vx::game_object>> bullets;
  /// Shown when a report comes in below a full magazine.
  vx::ref<vx::game_object> fired_bullet_anim;
  /// Bullets per magazine, taken at start.
  int last_time_bullets = 0;

  /// Shows the markers of a full magazine of the selected weapon.
  void start() override;
  /// Shows exactly the markers 1 .. count.
  void set_bullet_active(int count);
};

}  // namespace game
