#include "game/weapons/rotate.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace game {

void rotate::describe(vx::type_builder<rotate>& t) {
  t.field<&rotate::rotate_along>("rotate_along").field<&rotate::speed>("speed");
}

// The y spin is a per-frame step, unscaled by the frame time, as the barrel content was tuned for it.
void rotate::update() {
  const float step = speed * world().delta_time();
  if (rotate_along == "y")
    transform().rotate({0, speed, 0});
  else if (rotate_along == "x")
    transform().rotate({step, 0, 0});
  else if (rotate_along == "z")
    transform().rotate({0, 0, step});
  else if (rotate_along == "-z")
    transform().rotate({0, 0, -step});
  else if (rotate_along == "-x")
    transform().rotate({-step, 0, 0});
  else
    vx::log_warning("please! check your cordinate for rotating for " + object().name());
}

VX_REGISTER_COMPONENT(rotate)

}  // namespace game
