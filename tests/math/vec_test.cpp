// Vector helpers: stepping, angles, projections and turning towards a direction.
#include "engine/math/vec.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

void expect_near(vec3 actual, vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vec3, MoveTowardsStepsInAStraightLineAndLandsExactly) {
  vec3 from{1, 2, 3}, to{4, 6, 3};  // 5 apart
  expect_near(move_towards(from, to, 2.5f), {2.5f, 4, 3});
  EXPECT_EQ(move_towards(from, to, 5), to);
  EXPECT_EQ(move_towards(from, to, 50), to);
  EXPECT_EQ(move_towards(to, to, 0), to);
  vec3 p = from;
  for (int i = 0; i < 10; ++i) p = move_towards(p, to, 0.7f);
  EXPECT_EQ(p, to);
}

TEST(Vec3, LerpClampsT) {
  expect_near(lerp(vec3{0, 0, 0}, vec3{2, 4, 6}, 0.5f), {1, 2, 3});
  expect_near(lerp(vec3{0, 0, 0}, vec3{2, 4, 6}, 2), {2, 4, 6});
  expect_near(lerp_unclamped(vec3{0, 0, 0}, vec3{2, 4, 6}, 2), {4, 8, 12});
}

TEST(Vec3, AngleBetweenDirections) {
  struct angle_case {
    vec3 a, b;
    float degrees;
  };
  const angle_case cases[] = {
      {vec3::right(), vec3::forward(), 90},
      {vec3::right(), vec3::left(), 180},
      {vec3{3, 0, 0}, vec3{1, 1, 0}, 45},
      {vec3::up(), vec3{0, 5, 0}, 0},
      {vec3::zero(), vec3::up(), 0},
      {vec3::forward(), vec3{0, 0.001f, 1}, 0.0572958f},  // tiny angles stay accurate
  };
  for (const auto& c : cases) EXPECT_NEAR(angle(c.a, c.b), c.degrees, 1e-4f);
}

TEST(Vec3, MagnitudeAndProjections) {
  expect_near(clamp_magnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0});
  expect_near(clamp_magnitude({3, 4, 0}, 10), {3, 4, 0});
  expect_near(project({2, 3, 4}, {0, 5, 0}), {0, 3, 0});
  expect_near(project({2, 3, 4}, vec3::zero()), vec3::zero());
  vec3 n{1, 2, -1};
  vec3 flat = project_on_plane({2, 3, 4}, n);
  EXPECT_NEAR(dot(flat, n), 0, 1e-5f);
  expect_near(flat + project({2, 3, 4}, n), {2, 3, 4});
  expect_near(reflect({1, -1, 0}, vec3::up()), {1, 1, 0});
}

TEST(Vec3, RotateTowardsTurnsByAtMostTheStepAndArrives) {
  const float step = 7 * deg2rad;  // does not divide the 90 degree turn, so the last step is partial
  vec3 v{2, 0, 0};
  const vec3 target{0, 0, 5};
  int steps = 0;
  while (v != target && steps < 100) {
    vec3 next = rotate_towards(v, target, step, 0.2f);
    EXPECT_LE(angle(v, next), 7.0f + 1e-3f);
    // On the arc between v and target, never past the target.
    EXPECT_NEAR(angle(v, next) + angle(next, target), angle(v, target), 1e-3f);
    EXPECT_LE(std::fabs(next.length() - v.length()), 0.2f + 1e-4f);
    v = next;
    ++steps;
  }
  EXPECT_EQ(v, target);
  // The length (2 to 5 by 0.2, give or take rounding) arrives after the direction (90 by 7 degrees).
  EXPECT_GE(steps, 15);
  EXPECT_LE(steps, 16);

  // Exactly opposite still turns, by the step and no more.
  vec3 turned = rotate_towards(vec3::forward(), vec3::back(), step, 0);
  EXPECT_NEAR(angle(vec3::forward(), turned), 7, 1e-3f);
  EXPECT_NEAR(turned.length(), 1, 1e-5f);

  // From zero there is no direction to turn; it grows in a straight line.
  expect_near(rotate_towards(vec3::zero(), {0, 4, 0}, step, 1), {0, 1, 0});
}

TEST(Vec2, BasicsAndZeroSafeNormalize) {
  EXPECT_FLOAT_EQ(dot(vec2{1, 2}, vec2{3, 4}), 11);
  EXPECT_FLOAT_EQ(distance(vec2{1, 1}, vec2{4, 5}), 5);
  vec2 n = normalize(vec2{3, 4});
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.y, 0.8f);
  EXPECT_EQ(normalize(vec2{}), vec2{});
  EXPECT_EQ(lerp(vec2{0, 0}, vec2{2, 4}, 0.5f), (vec2{1, 2}));
  EXPECT_EQ(lerp(vec2{0, 0}, vec2{2, 4}, -1), (vec2{0, 0}));
}

TEST(Color, LerpFadesEveryChannel) {
  color c = lerp(color::clear(), color::white(), 0.25f);
  EXPECT_FLOAT_EQ(c.r, 0.25f);
  EXPECT_FLOAT_EQ(c.a, 0.25f);
  EXPECT_EQ(lerp(color::clear(), color::white(), 4), color::white());
}

}  // namespace
}  // namespace vx
