// Scalar helpers: blending, stepping and angle wrapping.
#include "engine/math/scalar.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(Scalar, LerpClampsTAndUnclampedExtrapolates) {
  EXPECT_FLOAT_EQ(lerp(2, 6, 0.25f), 3);
  EXPECT_FLOAT_EQ(lerp(2, 6, -1), 2);
  EXPECT_FLOAT_EQ(lerp(2, 6, 3), 6);
  EXPECT_FLOAT_EQ(lerp_unclamped(2, 6, 1.5f), 8);
  EXPECT_FLOAT_EQ(inverse_lerp(2, 6, 3), 0.25f);
  // The ends may be reversed: (3 - 6) / (2 - 6) = 0.75.
  EXPECT_FLOAT_EQ(inverse_lerp(6, 2, 3), 0.75f);
  EXPECT_FLOAT_EQ(inverse_lerp(2, 6, 10), 1);
  // With equal ends the division would be 0 / 0; the answer is defined as 0.
  EXPECT_FLOAT_EQ(inverse_lerp(4, 4, 4), 0);
  EXPECT_FLOAT_EQ(clamp(-3.0f, -1.0f, 1.0f), -1);
  EXPECT_EQ(clamp(7, 0, 5), 5);
  EXPECT_FLOAT_EQ(clamp01(0.4f), 0.4f);
}

TEST(Scalar, MoveTowardsLandsExactlyWithoutOvershoot) {
  struct step_case {
    float current, target, max_delta, expected;
  };
  // The step is a distance, not a signed amount: from 5 towards -5 by 4 gives 1. A step larger
  // than what remains stops at the target.
  const step_case cases[] = {
      {0, 10, 3, 3}, {0, 10, 10, 10}, {0, 10, 25, 10}, {5, -5, 4, 1}, {5, -5, 100, -5}, {1, 1, 0, 1},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(move_towards(c.current, c.target, c.max_delta), c.expected) << c.current << " -> " << c.target;

  float v = 0.1f;
  for (int i = 0; i < 20; ++i) v = move_towards(v, 1.0f, 0.07f);
  // The gap of 0.9 takes 13 steps of 0.07; the other seven must leave the value in place. Equality
  // is exact, so accumulated rounding may not survive arrival.
  EXPECT_EQ(v, 1.0f);
}

TEST(Scalar, DeltaAngleIsShortestSignedTurn) {
  struct angle_case {
    float current, target, expected;
  };
  // Results lie in (-180, 180]. A half turn therefore reads +180 from either side, as in 180 to 0
  // and 0 to -180, and whole turns drop out: 540 counts as 180.
  const angle_case cases[] = {
      {0, 90, 90},    {0, 190, -170}, {10, 350, -20}, {350, 10, 20},  {0, 180, 180},   {180, 0, 180},
      {0, -180, 180}, {0, 540, 180},  {0, 720, 0},    {-720, 45, 45}, {1000, 1000, 0},
  };
  for (const auto& c : cases) {
    float d = delta_angle(c.current, c.target);
    EXPECT_NEAR(d, c.expected, 1e-4f) << c.current << " -> " << c.target;
    EXPECT_GT(d, -180.0f);
    EXPECT_LE(d, 180.0f);
  }
}

TEST(Scalar, AngleBlendsGoTheShortWayRound) {
  // Both 0 and 360 are correct halfway angles, so the blend is wrapped before comparing.
  EXPECT_NEAR(repeat(lerp_angle(350, 10, 0.5f), 360), 0, 1e-4f);
  EXPECT_NEAR(lerp_angle(10, 350, 0.25f), 5, 1e-4f);
  // The result is not wrapped: 10 plus the short turn of -20 stays -10 instead of becoming 350.
  EXPECT_NEAR(lerp_angle(10, 350, 7), -10, 1e-4f);  // t clamped
  EXPECT_NEAR(move_towards_angle(350, 10, 5), 355, 1e-4f);
  EXPECT_NEAR(move_towards_angle(10, 350, 5), 5, 1e-4f);
  // Only 20 degrees remain, less than the step, so the target comes back as given and not as 370.
  EXPECT_EQ(move_towards_angle(350, 10, 30), 10);
}

TEST(Scalar, RepeatAndPingPongWrapIntoRange) {
  struct wrap_case {
    float t, length, repeated, bounced;
  };
  // Repeating starts over at each length while bouncing runs back down: 4 over length 3 repeats to
  // 1 but bounces to 3 - 1 = 2.
  const wrap_case cases[] = {
      {0, 3, 0, 0}, {1, 3, 1, 1}, {4, 3, 1, 2}, {-1, 3, 2, 1}, {6, 3, 0, 0}, {7.5f, 3, 1.5f, 1.5f}, {-7, 2, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(repeat(c.t, c.length), c.repeated, 1e-5f) << c.t;
    EXPECT_NEAR(ping_pong(c.t, c.length), c.bounced, 1e-5f) << c.t;
  }
  // Values just below zero must not round up onto the length itself.
  for (float t : {-1e-8f, -1e-6f, -360.0f, 720.0f, 359.99997f}) {
    float r = repeat(t, 360);
    EXPECT_GE(r, 0.0f) << t;
    EXPECT_LT(r, 360.0f) << t;
    // Also rejects negative zero, which compares equal to 0 and so passes the bounds above.
    EXPECT_FALSE(std::signbit(r)) << t;
  }
}

TEST(Scalar, ApproximatelyAndSign) {
  EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(approximately(1.0f, 1.001f));
  EXPECT_TRUE(approximately(100000.0f, 100000.5f));  // relative for large magnitudes
  EXPECT_FALSE(approximately(0.0f, 1e-3f));
  EXPECT_EQ(sign(-2.5f), -1);
  // Zero counts as positive, so the result is never 0.
  EXPECT_EQ(sign(0.0f), 1);
  EXPECT_EQ(sign(3.0f), 1);
  EXPECT_FLOAT_EQ(180.0f * deg2rad, pi);
  EXPECT_FLOAT_EQ(pi * rad2deg, 180.0f);
}

}  // namespace
}  // namespace vx
