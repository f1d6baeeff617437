// The screen tint: fills laid over each other act on a pixel as blending each of them over it in turn
// would, and the render registry keeps this frame's fills until the backend has drawn with them.
#include "engine/render/screen_tint.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/render_registry.h"

namespace render_test {
namespace {

using vx::color;

// What blending `fill` over `under` with straight alpha leaves.
color blended(color under, color fill) {
  const float a = fill.a;
  return {fill.r * a + under.r * (1 - a), fill.g * a + under.g * (1 - a), fill.b * a + under.b * (1 - a), under.a};
}

TEST(screen_tint, acts_as_its_fills_blended_in_turn) {
  struct tint_case {
    const char* name;
    std::vector<color> fills;
  } const cases[] = {
      {"no fill", {}},
      {"one red fill", {{0.8f, 0.1f, 0.05f, 0.53f}}},
      {"a fill that shows nothing", {{1, 1, 1, 0}}},
      {"a faint flash under scratches", {{0.8f, 0.06f, 0.05f, 0.3f}, {0.35f, 0.04f, 0.02f, 0.53f}}},
      {"the same fills the other way round", {{0.35f, 0.04f, 0.02f, 0.53f}, {0.8f, 0.06f, 0.05f, 0.3f}}},
  };
  const color pixels[] = {{0, 0, 0, 1}, {1, 1, 1, 1}, {0.2f, 0.5f, 0.9f, 1}};
  for (const tint_case& c : cases) {
    SCOPED_TRACE(c.name);
    vx::screen_tint tint;
    for (const color& fill : c.fills) tint.cover_with(fill);
    for (const color& p : pixels) {
      color expected = p;
      for (const color& fill : c.fills) expected = blended(expected, fill);
      const color got = tint.applied_to(p);
      EXPECT_NEAR(got.r, expected.r, 1e-6f);
      EXPECT_NEAR(got.g, expected.g, 1e-6f);
      EXPECT_NEAR(got.b, expected.b, 1e-6f);
      EXPECT_EQ(got.a, p.a) << "alpha is left alone";
    }
  }
}

TEST(screen_tint, lasts_in_the_registry_until_the_screen_marks_are_forgotten) {
  vx::runtime world;
  vx::render_registry& registry = vx::render_registry::of(world);
  EXPECT_TRUE(registry.screen_tint().none());
  registry.tint_screen({1, 0, 0, 0.5f});
  registry.tint_screen({0, 0, 1, 0.5f});
  EXPECT_EQ(registry.screen_tint().keep, 0.25f);
  EXPECT_EQ(registry.screen_tint().add, (vx::vec3{0.25f, 0, 0.5f}));
  registry.forget_screen_marks();
  EXPECT_TRUE(registry.screen_tint().none());
}

}  // namespace
}  // namespace render_test
