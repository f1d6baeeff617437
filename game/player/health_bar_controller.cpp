/*
 * Turns each health message into the scale and offset of the bar's foreground. Both are set
 * outright from the health given, with no memory of earlier messages, so a repeated or skipped
 * message does no harm.
 */
#include "game/player/health_bar_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/profile/vocabulary.h"

namespace game {

void health_bar_controller::describe(vx::type_builder<health_bar_controller>& t) {
  t.field<&health_bar_controller::fg_object>("fg_object")
      .message<&health_bar_controller::change_health>(msg::change_health.str());
}

void health_bar_controller::awake() {
  vx::ui_image* image = object().get_component<vx::ui_image>();
  fg_image_bar = image ? vx::ref<vx::ui_image>(image) : vx::ref<vx::ui_image>();
}

// A real division: integer health would make every bar but the full one empty.
void health_bar_controller::change_health(int h) {
  if (!fg_object) return;
  const float f = std::clamp(static_cast<float>(h) / 100.0f, 0.0f, 1.0f);
  vx::transform& fg = fg_object->transform();
  fg.set_local_scale({f, 1, 1});
  // The shift makes up for shrinking about the centre. At health 40, f is 0.4 and x is -0.9; a
  // centred foreground 3 units wide is then 1.2 wide, and its left edge stays at -1.5.
  fg.set_local_position({-1.5f * (1 - f), 0, 0});
}

VX_REGISTER_COMPONENT(health_bar_controller)

}  // namespace game
