// A red flash over the screen each time the player takes a hit, fading out over a moment.
#pragma once
#include "engine/core/reflect.h"
#include "engine/ui/ui_image.h"

namespace game {

class player_damage_controller;

/// On a full-screen UI image of the mission screen.
class damage_flash : public vx::behaviour {
  VX_COMPONENT(damage_flash)

 public:
  /// Opacity right after a hit.
  float peak_alpha = 0.3f;
  /// Seconds of game time the flash takes to fade.
  float fade_time = 0.5f;

  void start() override;
  void late_update() override;

 private:
  vx::ref<vx::ui_image> image_;
  vx::ref<player_damage_controller> body_;
  float last_damage_ = 0;
  float alpha_ = 0;
};

}  // namespace game
