// Makes its object's light flicker smoothly between two intensities (fires, lamps, muzzle glow).
#pragma once
#include "engine/core/reflect.h"
#include "engine/render/light.h"

namespace game {

/// Sets its light's intensity every frame from Perlin noise over game time.
class Lightflicker : public vx::behaviour {
  VX_COMPONENT(Lightflicker)

 public:
  /// Intensity at noise 0.
  float minFlickerIntensity = 0.5f;
  /// Intensity at noise 1.
  float maxFlickerIntensity = 2.5f;

  /// Draws the noise seed and takes the light of its object.
  void start() override;
  /// Sets the light's intensity.
  void update() override;

 private:
  /// Row of the noise field this light reads, so neighbouring lights flicker differently.
  float random_seed = 0;
  vx::ref<vx::light> flickering;
};

}  // namespace game
