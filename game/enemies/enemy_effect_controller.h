// The slow-motion cut-in for an enemy about to kill the player: a fade, the player turned to face the
// enemy and held still, then the enemy told to strike.
#pragma once
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"

namespace vx {
class animation;
}

namespace game {

class MouseLook;

class enemy_effect_controller : public vx::behaviour {
  VX_COMPONENT(enemy_effect_controller)

 public:
  /// Time runs this fast during the cut-in.
  static constexpr float cut_in_time_scale = 0.2f;

  /// Shown as the cut-in begins; its fade component's `incrementStep` runs from 0 to 1.
  vx::ref<vx::game_object> fade_in_object;
  vx::ref<vx::game_object> player;
  vx::ref<MouseLook> look;

  void start() override;
  /// Starts the cut-in on the enemy whose clip player this is.
  void start_the_effect(vx::ref<vx::animation> enemy);

 private:
  vx::routine cut_in(vx::ref<vx::animation> enemy);
  float fade_progress() const;
};

}  // namespace game
