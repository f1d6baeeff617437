/*
 * Displaces an object and slides it back to where it stood, again at each later enabling. reset
 * records the target and sets the displacement; update raises incrementStep to 1, moves the object
 * and shows the follow-up objects on the way.
 */
#include "game/mission/curveMove.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace game {

void curveMove::describe(vx::type_builder<curveMove>& t) {
  t.field<&curveMove::speed>("speed")
      .field<&curveMove::QuickSlideOnEnable>("QuickSlideOnEnable")
      .field<&curveMove::quickSlideDistance>("quickSlideDistance")
      .field<&curveMove::next_obj>("next_obj")
      .field<&curveMove::incrementStep>("incrementStep");
}

void curveMove::reset() {
  once = false;
  thisTransform = transform();
  for (const auto& o : next_obj)
    if (o) o->set_active(false);
  // Read before the displacement; afterwards it would make the displaced spot the target.
  targetToReach = transform().position();
  if (QuickSlideOnEnable) {
    // The offset turns with the object: unrotated, the default moves one placed at x = 500 to x =
    // 300.
    transform().set_position(targetToReach + transform().rotation() * quickSlideDistance);
    incrementStep = 0;
  }
}

void curveMove::start() {
  first_time = false;
  reset();
}

// The enabling that comes before the first start does nothing: start sets up the slide.
void curveMove::on_enable() {
  if (first_time) return;
  reset();
}

void curveMove::update() {
  // Tested before the return below, so a long frame that jumps from 0.3 to past 1 still shows the
  // objects.
  if (incrementStep >= show_next_at && !once) {
    once = true;
    for (const auto& o : next_obj)
      if (o) o->set_active(true);
  }
  if (incrementStep >= 1) return;
  if (world().time_scale() <= still_time_scale) {
    // Delta time is zero while the game stands still, so a fixed step takes over: about 40 frames
    // from 0 to 1.
    incrementStep += still_time_step;
    transform().set_position(vx::lerp(transform().position(), targetToReach, incrementStep));
  }
  // Interpolates from the current position, not the slide's start, so a factor of 0.5 halves the
  // gap that is left.
  transform().set_position(vx::lerp(transform().position(), targetToReach, curve.evaluate(incrementStep)));
  incrementStep += speed * world().delta_time();
}

VX_REGISTER_COMPONENT(curveMove)

}  // namespace game
