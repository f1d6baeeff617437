/*
 * Drives a light's intensity from smooth noise sampled along game time. start picks a random row
 * of the noise and finds the light; if there is none the component disables itself, which is why
 * update can use the light without checking it.
 */
#include "game/profile/Lightflicker.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/math/noise.h"
#include "engine/math/scalar.h"

namespace game {

void Lightflicker::describe(vx::type_builder<Lightflicker>& t) {
  t.field<&Lightflicker::minFlickerIntensity>("minFlickerIntensity")
      .field<&Lightflicker::maxFlickerIntensity>("maxFlickerIntensity");
}

void Lightflicker::start() {
  random_seed = vx::rng().range(0.0f, 6.0f);
  flickering = object().get_component<vx::light>();
  if (!flickering) {
    // One line instead of a missing-reference error every frame.
    vx::report_misuse("Lightflicker on \"" + object().name() + "\" needs a light on the same object; it stays off",
                      "add a light to the object");
    set_enabled(false);
  }
}

void Lightflicker::update() {
  // The row stays fixed and only time moves, so neighbouring frames get similar values; a fresh
  // random number each frame would make the light jump.
  float noise = vx::perlin_noise(random_seed, world().time());
  // With the default bounds, noise 0.5 gives 0.5 + 2 * 0.5 = 1.5.
  flickering->intensity = vx::lerp(minFlickerIntensity, maxFlickerIntensity, noise);
}

VX_REGISTER_COMPONENT(Lightflicker)

}  // namespace game
