// Render settings per runtime and the fog falloff of each mode.
#include "engine/render/render_settings.h"

#include <cmath>

namespace vx {

render_settings::render_settings(runtime&) {}

render_settings& render_settings::current() { return of(runtime::current()); }

render_settings& render_settings::of(runtime& world) { return world.service<render_settings>(); }

void render_settings::reset() { static_cast<render_settings_values&>(*this) = render_settings_values{}; }

float render_settings::fog_amount(float distance) const {
  if (!fog) return 0;
  distance = std::max(distance, 0.0f);
  switch (fog_mode) {
    case vx::fog_mode::linear:
      return fog_end_distance > fog_start_distance
                 ? clamp01((distance - fog_start_distance) / (fog_end_distance - fog_start_distance))
                 : (distance >= fog_end_distance ? 1.0f : 0.0f);
    case vx::fog_mode::exponential: return 1 - std::exp(-fog_density * distance);
    case vx::fog_mode::exponential_squared: {
      const float d = fog_density * distance;
      return 1 - std::exp(-d * d);
    }
  }
  return 0;
}

}  // namespace vx
