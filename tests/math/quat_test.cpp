// Rotations: handedness, Euler order and read-back, look rotations and blends.
#include "engine/math/quat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vx {
namespace {

// Compares each component on its own with an absolute tolerance in the units of the input. The
// default suits vectors of about unit length; callers that compare degrees pass a wider one.
void expect_near(vec3 actual, vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two quaternions are the same rotation when they are equal up to sign.
void expect_same_rotation(quat a, quat b, float tolerance = 1e-5f) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so q
  // against -q gives -1 and fabs folds that onto 1. The cosine is flat near 1: a tolerance of 1e-5
  // accepts rotations up to about half a degree apart.
  EXPECT_NEAR(std::fabs(dot(a, b)), 1.0f, tolerance)
      << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y << ", " << b.z
      << ", " << b.w << ")";
}

TEST(Quat, PositiveTurnsFollowTheLeftHandedYUpConvention) {
  struct turn_case {
    vec3 euler;
    vec3 input, expected;
  };
  // Each row turns input by euler, in degrees. For {0, 90, 90} the z turn takes right to up and
  // the y turn then leaves up alone; with y first, right would go to back and the z turn would
  // leave it there.
  const turn_case cases[] = {
      {{0, 90, 0}, vec3::forward(), vec3::right()},
      {{90, 0, 0}, vec3::forward(), vec3::down()},
      {{0, 0, 90}, vec3::right(), vec3::up()},
      {{0, -90, 0}, vec3::forward(), vec3::left()},
      {{0, 180, 0}, vec3::right(), vec3::left()},
      // Order z, then x, then y: each of these gives a different answer in any other order.
      {{0, 90, 90}, vec3::right(), vec3::up()},
      {{90, 90, 0}, vec3::up(), vec3::right()},
      {{90, 0, 90}, vec3::right(), vec3::forward()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
    expect_near(quat::euler(c.euler) * c.input, c.expected);
  }
  expect_near(quat::angle_axis(90, vec3::up()) * vec3::forward(), vec3::right());
  expect_near(quat::angle_axis(90, {0, 0, 7}) * vec3::right(), vec3::up());  // axis length ignored
  // A zero axis names no direction to turn about, so the result must be identity exactly, not NaN.
  EXPECT_EQ(quat::angle_axis(45, vec3::zero()), quat::identity());
}

TEST(Quat, BasisVectors) {
  quat q = quat::euler(0, 90, 0);
  expect_near(q.forward(), vec3::right());
  expect_near(q.right(), vec3::back());
  expect_near(q.up(), vec3::up());
}

TEST(Quat, EulerAnglesReadBackWhatWasBuilt) {
  struct readback_case {
    vec3 given, expected;
  };
  // Read-back angles lie in [0, 360), so -10 returns as 350 and 370 as 10. Every x here stays
  // within 90 degrees of level, which keeps the triple unique. Beyond that another triple
  // describes the same rotation: (135, 0, 0) equals (45, 180, 180).
  const readback_case cases[] = {
      {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}},
      {{0, 370, 0}, {0, 10, 0}},    {{45, 135, 315}, {45, 135, 315}},
      {{0, 0, 0}, {0, 0, 0}},       {{-0.0001f, 0, 0}, {359.9999f, 0, 0}},
  };
  for (const auto& c : cases) expect_near(euler_angles(quat::euler(c.given)), c.expected, 2e-3f);
}

TEST(Quat, EulerRoundTripOverATableOfAngles) {
  // The values crowd around 90 and 270, where x reaches a pole, and around the wrap at 360. All 15
  // are combined on three axes, giving 3375 rotations.
  const float angles[] = {0, 15, 45, 89, 89.99f, 90, 90.01f, 135, 180, 269.999f, 270, 300, -30, -90, 359.9f};
  for (float ax : angles) {
    for (float ay : angles) {
      for (float az : angles) {
        SCOPED_TRACE(testing::Message() << "euler(" << ax << ", " << ay << ", " << az << ")");
        quat q = quat::euler(ax, ay, az);
        vec3 back = euler_angles(q);
        for (float a : {back.x, back.y, back.z}) {
          EXPECT_GE(a, 0.0f);
          // The upper bound is strict: a tiny negative angle plus 360 rounds to 360 in float and
          // still has to come back below it.
          EXPECT_LT(a, 360.0f);
        }
        // The rebuilt rotation is compared instead of the angles, since the triple that comes back
        // may differ from the one given.
        expect_same_rotation(quat::euler(back), q);
      }
    }
  }
}

TEST(Quat, EulerAnglesAtThePolesFoldTheTurnIntoY) {
  // With x at 90 the y and z turns act about the same line, so only their difference survives: 30
  // - 10 = 20 is reported in y, and z is set to exactly 0.
  vec3 down_look = euler_angles(quat::euler(90, 30, 10));  // only y - z matters here
  EXPECT_NEAR(down_look.x, 90, 1e-3f);
  EXPECT_NEAR(down_look.y, 20, 1e-3f);
  EXPECT_EQ(down_look.z, 0);
  // At the opposite pole the two turns add up, 30 + 10 = 40, and x reads 270 because -90 is
  // wrapped into [0, 360).
  vec3 up_look = euler_angles(quat::euler(-90, 30, 10));  // only y + z matters here
  EXPECT_NEAR(up_look.x, 270, 1e-3f);
  EXPECT_NEAR(up_look.y, 40, 1e-3f);
  EXPECT_EQ(up_look.z, 0);
}

TEST(Quat, LookRotationKnownValues) {
  struct look_case {
    vec3 forward;
    quat expected;
  };
  // Directions need not have unit length. {0, -1, 1} points 45 degrees below the horizon, which is
  // pitch +45 because a positive x turn tips forward down; {1, 1, 0} is pitch -45 followed by yaw
  // 90. A zero direction gives identity.
  const look_case cases[] = {
      {vec3::forward(), quat::identity()},    {vec3::right(), quat::euler(0, 90, 0)},
      {vec3::left(), quat::euler(0, -90, 0)}, {vec3::back(), quat::euler(0, 180, 0)},
      {{0, -1, 1}, quat::euler(45, 0, 0)},    {{1, 1, 0}, quat::euler(-45, 90, 0)},
      {vec3::down(), quat::euler(90, 0, 0)},  // up parallel to forward: the shortest turn
      {vec3::up(), quat::euler(-90, 0, 0)},   {vec3::zero(), quat::identity()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z << ")");
    expect_same_rotation(quat::look_rotation(c.forward), c.expected);
  }
  // With a custom up: looking forward with up along right rolls the view by -90 degrees about z.
  expect_same_rotation(quat::look_rotation(vec3::forward(), vec3::right()), quat::euler(0, 0, -90));
}

TEST(Quat, LookRotationAimsForwardAndKeepsUpCloseToTheHint) {
  // None of these has unit length, and some pairs are nearly parallel: {0.2, -3, 0.1} with up, {5,
  // 0, 0.5} with right. There the sideways axis comes from a short cross product and loses
  // precision first.
  const vec3 directions[] = {{1, 2, 3}, {-4, 0.5f, -1}, {0.2f, -3, 0.1f}, {0, 0, -2}, {5, 0, 0.5f}};
  const vec3 ups[] = {vec3::up(), {0.3f, 1, -0.2f}, vec3::right()};
  for (vec3 d : directions) {
    for (vec3 up : ups) {
      quat q = quat::look_rotation(d, up);
      EXPECT_NEAR(std::sqrt(dot(q, q)), 1, 1e-5f);
      expect_near(q.forward(), normalize(d));
      // The up vector lies in the plane of forward and the hint, on the hint's side.
      EXPECT_NEAR(dot(q.right(), normalize(up)), 0, 1e-5f);
      // The right-vector check alone would also accept a view hanging upside down; the sign of
      // this product rules that out.
      EXPECT_GT(dot(q.up(), up), 0);
    }
  }
}

TEST(Quat, FromToRotationMapsOneDirectionOntoAnother) {
  struct from_to_case {
    vec3 from, to;
  };
  // Besides ordinary pairs the table holds equal, opposite and almost opposite directions. For
  // opposite ones the cross product vanishes, so the turn axis has to be chosen some other way.
  const from_to_case cases[] = {
      {vec3::forward(), vec3::right()}, {{1, 2, 3}, {-2, 0.5f, 1}}, {vec3::up(), vec3::up()},
      {vec3::up(), vec3::down()},       {{1, 2, 3}, {-1, -2, -3}},  {vec3::forward(), {0.0001f, 0, -1}},
  };
  for (const auto& c : cases) {
    quat q = quat::from_to_rotation(c.from, c.to);
    expect_near(q * normalize(c.from), normalize(c.to), 1e-4f);
    // Many rotations map one direction onto the other, differing by a twist about it. Requiring
    // the rotation angle to equal the angle between the directions admits only the shortest one.
    EXPECT_NEAR(angle(quat::identity(), q), angle(c.from, c.to), 1e-2f);
  }
  EXPECT_EQ(quat::from_to_rotation(vec3::zero(), vec3::up()), quat::identity());
}

TEST(Quat, AngleBetweenRotations) {
  EXPECT_NEAR(angle(quat::identity(), quat::euler(0, 90, 0)), 90, 1e-4f);
  // The yaw numbers differ by 340, but the short way round is 20.
  EXPECT_NEAR(angle(quat::euler(0, 170, 0), quat::euler(0, -170, 0)), 20, 1e-3f);
  quat q = quat::euler(10, 20, 30);
  EXPECT_NEAR(angle(q, quat{-q.x, -q.y, -q.z, -q.w}), 0, 1e-4f);  // same rotation
  // The cosine of half of 0.01 degrees is about 1 - 4e-9, which a float rounds to 1. An angle
  // taken from the arc cosine of the dot product would read 0 here.
  EXPECT_NEAR(angle(q, q * quat::angle_axis(0.01f, vec3::up())), 0.01f, 1e-4f);
}

TEST(Quat, SlerpTakesTheShortArcAtConstantSpeed) {
  quat a = quat::identity(), b = quat::euler(0, 90, 0);
  expect_same_rotation(slerp(a, b, 0.5f), quat::euler(0, 45, 0));
  // A quarter of the way tells constant speed from a normalized straight blend, which would reach
  // only about 21.6 degrees; the halfway point is the same for both.
  expect_same_rotation(slerp(a, b, 0.25f), quat::euler(0, 22.5f, 0));
  expect_same_rotation(slerp(a, b, 3), b);  // t clamped
  expect_same_rotation(slerp(a, b, -1), a);
  expect_same_rotation(slerp_unclamped(a, b, 2), quat::euler(0, 180, 0));
  // The negated quaternion is the same rotation; the blend must not go the long way round.
  quat negated{-b.x, -b.y, -b.z, -b.w};
  // Blending towards the negated quaternion without flipping its sign would follow the 270 degree
  // arc and end up at -135 instead of 45.
  expect_same_rotation(slerp(a, negated, 0.5f), quat::euler(0, 45, 0));
  expect_same_rotation(slerp(quat::euler(0, 170, 0), quat::euler(0, -170, 0), 0.5f), quat::euler(0, 180, 0));
  // Nearly equal rotations take the straight-blend path and still land in between.
  expect_same_rotation(slerp(a, quat::euler(0, 0.02f, 0), 0.5f), quat::euler(0, 0.01f, 0));
}

TEST(Quat, LerpIsNormalizedAndTakesTheShortArc) {
  quat a = quat::identity(), b = quat::euler(0, 90, 0);
  quat mid = lerp(a, quat{-b.x, -b.y, -b.z, -b.w}, 0.5f);
  EXPECT_NEAR(std::sqrt(dot(mid, mid)), 1, 1e-6f);
  expect_same_rotation(mid, quat::euler(0, 45, 0));  // symmetric, so exactly halfway
  expect_same_rotation(lerp(a, b, 5), b);
}

TEST(Quat, RotateTowardsNeverOvershootsAndArrivesExactly) {
  const quat target = quat::euler(30, 95, -10);
  quat q = quat::euler(0, -20, 0);
  int steps = 0;
  // The loop ends only when q equals target exactly, so the last partial step has to return the
  // target itself. The cap of 100 turns a rotation that never arrives into a failure instead of a
  // hang.
  while (q != target && steps < 100) {
    quat next = rotate_towards(q, target, 10);
    EXPECT_LE(angle(q, next), 10 + 1e-3f);
    // On the arc between q and target, never past the target.
    EXPECT_NEAR(angle(q, next) + angle(next, target), angle(q, target), 1e-3f);
    q = next;
    ++steps;
  }
  EXPECT_EQ(q, target);
  // Full steps of 10 degrees and one shorter last step make the count the starting angle divided
  // by 10, rounded up.
  EXPECT_EQ(steps, static_cast<int>(std::ceil(angle(quat::euler(0, -20, 0), target) / 10)));
  // Already at the target, a step of zero must return it without dividing by the zero angle.
  EXPECT_EQ(rotate_towards(quat::euler(5, 0, 0), quat::euler(5, 0, 0), 0), quat::euler(5, 0, 0));
}

TEST(Quat, NormalizeAndInverse) {
  // The length is 2 * sqrt(2), so normalizing gives about (0, 0.7071, 0, 0.7071), a quarter turn
  // about y.
  quat q = normalize(quat{0, 2, 0, 2});
  expect_same_rotation(q, quat::euler(0, 90, 0));
  EXPECT_EQ(normalize(quat{0, 0, 0, 0}), quat::identity());
  quat r = quat::euler(30, 60, 90);
  expect_same_rotation(r * inverse(r), quat::identity());
  // The product in parentheses rotates first and the inverse then undoes it, bringing back the
  // length as well as the direction.
  expect_near(inverse(r) * (r * vec3{1, 2, 3}), {1, 2, 3});
}

}  // namespace
}  // namespace vx
