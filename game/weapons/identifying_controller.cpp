/*
 * Eases an image's fill toward the share of a countdown that has passed. Each fill_the_bar call
 * moves it by one step at most, so the caller has to repeat the call every frame. disable_it
 * empties the fill, which also lifts the stop that a full bar puts on further filling.
 */
#include "game/weapons/identifying_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/scalar.h"
#include "engine/ui/ui_image.h"
#include "game/profile/vocabulary.h"

namespace game {

void identifying_controller::describe(vx::type_builder<identifying_controller>& t) {
  t.field<&identifying_controller::image_for_identifying>("image_for_identifying")
      .field<&identifying_controller::speed>("speed")
      .field<&identifying_controller::duration>("duration")
      .message<&identifying_controller::fill_the_bar>(msg::fill_the_bar.str())
      .message<&identifying_controller::disable_it>(msg::disable_it.str());
}

// A missing bar is skipped; a full one stays full until it is disabled.
void identifying_controller::fill_the_bar(float remaining) {
  if (!image_for_identifying) return;
  image_for_identifying->set_active(true);
  vx::ui_image* image = image_for_identifying->get_component<vx::ui_image>();
  if (!image || image->fill_amount() >= 1) return;
  // A duration of zero or less falls back to 1.5, which keeps the division below valid.
  const float length = duration > 0 ? duration : 1.5f;
  // With length 1.5 and 0.6 remaining, the goal is 0.9 / 1.5 = 0.6.
  const float goal = std::abs(remaining - length) / length;
  const float step = speed * world().delta_time();
  const float now = image->fill_amount();
  // Within one step of the goal the fill lands on it exactly, so it does not swing back and forth
  // around it.
  image->set_fill_amount(std::abs(goal - now) <= step ? goal : now + (goal > now ? step : -step));
}

void identifying_controller::disable_it() {
  if (!image_for_identifying) return;
  if (vx::ui_image* image = image_for_identifying->get_component<vx::ui_image>()) image->set_fill_amount(0);
  image_for_identifying->set_active(false);
}

VX_REGISTER_COMPONENT(identifying_controller)

}  // namespace game
