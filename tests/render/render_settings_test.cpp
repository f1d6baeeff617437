// Render settings: one set per runtime, back to the defaults on reset, and fog that follows its mode.
#include "engine/render/render_settings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"

namespace render_test {
namespace {

using vx::fog_mode;
using vx::render_settings;

// Checks that changed settings stay with their runtime while a second one is current, that a reset
// restores the defaults, and that the fog amount follows mode, distance and switch. The current
// settings are those of the newest living runtime, so the order in which runtimes are made and
// destroyed matters.
TEST(render_settings_state, belongs_to_its_runtime_and_resets_to_the_defaults) {
  vx::runtime mission;
  render_settings& set = render_settings::current();
  set.fog = true;
  set.fog_color = {0.3f, 0.4f, 0.5f, 1};
  set.fog_density = 0.003f;
  set.fog_mode = fog_mode::linear;
  set.ambient_light = {0.1f, 0.1f, 0.2f, 1};
  {
    vx::runtime other;
    EXPECT_NE(&render_settings::current(), &set);
    EXPECT_FALSE(render_settings::current().fog);
  }
  // The inner runtime has ended, so the outer one is current again with its values untouched.
  EXPECT_EQ(&render_settings::current(), &set);
  EXPECT_EQ(set.fog_density, 0.003f);

  set.reset();
  // A freshly built value set supplies the expected defaults, so most checks survive a change of
  // default; only fog being off and its mode are spelled out.
  const vx::render_settings_values defaults;
  EXPECT_FALSE(set.fog);
  EXPECT_EQ(set.fog_mode, fog_mode::exponential_squared);
  EXPECT_EQ(set.fog_color, defaults.fog_color);
  EXPECT_EQ(set.fog_density, defaults.fog_density);
  EXPECT_EQ(set.ambient_light, defaults.ambient_light);
}

TEST(render_settings_fog, thickens_with_distance_as_its_mode_says) {
  struct {
    bool on;
    fog_mode mode;
    float distance;
    float amount;
  } const cases[] = {
      {true, fog_mode::exponential_squared, 50, 1 - std::exp(-0.25f)},
      {true, fog_mode::exponential, 50, 1 - std::exp(-0.5f)},
      {true, fog_mode::linear, 150, 0.5f},
      {true, fog_mode::linear, 400, 1},
      {false, fog_mode::exponential_squared, 50, 0},
  };
  vx::runtime world;
  render_settings& set = render_settings::of(world);
  // At distance 50 the product with density is 0.5, so exponential fog gives 1 - exp(-0.5) and the
  // squared mode 1 - exp(-0.25). Linear fog uses the start and end instead: 150 of 300 gives 0.5,
  // and 400 stops at 1.
  set.fog_density = 0.01f;
  set.fog_start_distance = 0;
  set.fog_end_distance = 300;
  for (const auto& c : cases) {
    set.fog = c.on;
    set.fog_mode = c.mode;
    EXPECT_NEAR(set.fog_amount(c.distance), c.amount, 1e-5f) << static_cast<int>(c.mode) << " at " << c.distance;
  }
}

}  // namespace
}  // namespace render_test
