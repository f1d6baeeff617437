// Animation curves: clamped ends, Hermite segments and key order.
#include "engine/math/curve.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace vx {
namespace {

// The expected shape between two flat keys. At s = 0.25 it is 0.0625 * 2.5 = 0.15625, so the curve
// below, running from 10 to 20, should read 11.5625 there.
float smoothstep(float s) { return s * s * (3 - 2 * s); }

TEST(AnimCurve, EmptyAndSingleKeyCurves) {
  EXPECT_EQ(anim_curve().evaluate(3), 0);
  // Key fields are time, value, in slope, out slope. The slopes 5 and -5 must have no effect when
  // there is no second key.
  anim_curve one({{2, 7, 5, -5}});
  for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(one.evaluate(t), 7) << t;
}

TEST(AnimCurve, HoldsTheEndValuesOutsideTheKeys) {
  anim_curve c = anim_curve::linear(1, 10, 3, 20);
  EXPECT_EQ(c.evaluate(-5), 10);
  EXPECT_EQ(c.evaluate(1), 10);
  EXPECT_EQ(c.evaluate(3), 20);
  EXPECT_EQ(c.evaluate(50), 20);
  // NaN compares false with every key time, so the result depends on how the range checks are
  // written; the first value is the one required.
  EXPECT_EQ(c.evaluate(std::numeric_limits<float>::quiet_NaN()), 10);
}

TEST(AnimCurve, ZeroTangentsGiveSmoothstep) {
  anim_curve c = anim_curve::ease_in_out(2, 10, 6, 20);  // four time units long
  for (float s : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
    EXPECT_NEAR(c.evaluate(2 + 4 * s), 10 + 10 * smoothstep(s), 1e-4f) << s;
  EXPECT_NEAR(c.evaluate(4), 15, 1e-5f);
}

TEST(AnimCurve, TangentsAreSlopesScaledBySegmentLength) {
  // A straight line is only reproduced if each tangent is multiplied by the segment's duration.
  anim_curve line = anim_curve::linear(0, 0, 4, 8);
  // At t = 1 (s = 0.25) the values give 1.25 and the slopes of 2, times the length 4, add 0.75,
  // making 2. Unscaled slopes would give only 1.4375.
  for (float t : {0.5f, 1.0f, 2.0f, 3.7f}) EXPECT_NEAR(line.evaluate(t), 2 * t, 1e-4f) << t;
  anim_curve flat = anim_curve::constant(0, 5, 3);
  EXPECT_EQ(flat.evaluate(2.5f), 3);
}

TEST(AnimCurve, PassesThroughEveryKeyInTimeOrder) {
  anim_curve c({{2, 5, 1, 1}, {0, 0, 0, 0}, {1, 3, -2, 4}});  // given out of order
  ASSERT_EQ(c.keys().size(), 3u);
  EXPECT_EQ(c.keys()[0].time, 0);
  EXPECT_EQ(c.keys()[2].time, 2);
  EXPECT_EQ(c.start_time(), 0);
  EXPECT_EQ(c.end_time(), 2);
  for (const curve_key& k : c.keys()) EXPECT_NEAR(c.evaluate(k.time), k.value, 1e-6f);
  // Just either side of the middle key the curve follows that key's in and out slopes.
  const float h = 1e-3f;
  // A one-sided difference only approximates the slope, hence the wide tolerance.
  EXPECT_NEAR((c.evaluate(1) - c.evaluate(1 - h)) / h, -2, 0.05f);
  EXPECT_NEAR((c.evaluate(1 + h) - c.evaluate(1)) / h, 4, 0.05f);

  // The new key has to be sorted in between times 1 and 2, at index 2, not appended.
  c.add_key({1.5f, -1});
  ASSERT_EQ(c.keys().size(), 4u);
  EXPECT_EQ(c.keys()[2].time, 1.5f);
  EXPECT_NEAR(c.evaluate(1.5f), -1, 1e-6f);
}

TEST(AnimCurve, InfiniteTangentHoldsAndEqualTimesJump) {
  const float inf = std::numeric_limits<float>::infinity();
  // The infinite out slope holds 1 until the next key's time, where the value becomes 9 at once.
  anim_curve stepped({{0, 1, 0, inf}, {1, 9, 0, 0}});
  EXPECT_EQ(stepped.evaluate(0.99f), 1);
  EXPECT_EQ(stepped.evaluate(1), 9);
  // Two keys share time 1 and must keep their given order: the first ends the rise, the second
  // starts the flat stretch at 5.
  anim_curve jump({{0, 0}, {1, 1}, {1, 5}, {2, 5}});
  EXPECT_NEAR(jump.evaluate(0.999f), 1, 1e-3f);
  EXPECT_EQ(jump.evaluate(1.001f), 5);
}

TEST(AnimCurve, RejectsNonFiniteKeysWithoutChanging) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  try {
    anim_curve bad({{0, 1}, {nan, 2}});
    FAIL() << "expected a throw";
  } catch (const std::invalid_argument& e) {
    // The message counts keys from 0, so key 1 is the second one.
    EXPECT_NE(std::string(e.what()).find("key 1 has a non-finite time"), std::string::npos) << e.what();
  }
  anim_curve c = anim_curve::linear(0, 0, 1, 1);
  // The key has to be checked before it is inserted, or the failed call would leave a third key
  // behind.
  EXPECT_THROW(c.add_key({0.5f, nan}), std::invalid_argument);
  EXPECT_EQ(c.keys().size(), 2u);
}

}  // namespace
}  // namespace vx
