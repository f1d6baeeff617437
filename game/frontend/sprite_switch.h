// A two-picture toggle image: one sprite while a setting is off, the other while it is muted.
#pragma once
#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/ui_image.h"

namespace game {

/// On a settings button image.
class sprite_switch : public vx::behaviour {
  VX_COMPONENT(sprite_switch)

 public:
  std::string image_1;
  std::string image_2;
  /// The image it drives, found on its own object at start.
  vx::ref<vx::ui_image> image_com;
  vx::ref<vx::game_object> spriteRenderer;

  /// Shows the sprite "Sound" selects.
  void start() override;
  /// `image_2` while "Music" holds "yes", else `image_1`.
  void sprite_swap();
  /// The same for "Sound".
  void sprite_swap2();
};

}  // namespace game
