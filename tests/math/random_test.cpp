// The random generator: repeatable sequences and inclusive ranges.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

namespace vx {
namespace {

// Takes the generator by value, so the draws advance a copy and the caller's own sequence stays
// where it was.
std::vector<std::uint32_t> draws(random_source r, int count) {
  std::vector<std::uint32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(r.next_u32());
  return out;
}

TEST(RandomSource, SameSeedGivesTheSameSequence) {
  EXPECT_EQ(draws(random_source(42), 100), draws(random_source(42), 100));
  EXPECT_NE(draws(random_source(42), 100), draws(random_source(43), 100));

  random_source r(7);
  auto first = draws(r, 10);
  // The call to draws() left r at its start, so r itself is advanced here. Without this, the
  // comparison after seed() would pass even if seed() did nothing.
  for (int i = 0; i < 5; ++i) r.next_u32();
  r.seed(7);
  EXPECT_EQ(draws(r, 10), first);

  seed_rng(99);
  auto from_global = draws(rng(), 10);
  EXPECT_EQ(from_global, draws(random_source(99), 10));
}

TEST(RandomSource, SequenceIsPinnedAcrossBuilds) {
  // Seeded levels and recorded bot runs replay only while these stay the same on every platform.
  random_source r(42);
  for (std::uint32_t expected : {0xc2f57bd6u, 0x6b07c4a9u, 0x72b7b29bu, 0x44215383u}) EXPECT_EQ(r.next_u32(), expected);
  // Starts over from the same seed to pin how raw draws become ranged values as well, and, through
  // the mixed calls, how many draws each kind uses up.
  random_source q(42);
  EXPECT_EQ(q.range(1, 100), 27);
  EXPECT_EQ(q.range(-5, 5), -3);
  EXPECT_FLOAT_EQ(q.value(), 0.448115498f);
}

TEST(RandomSource, IntRangeIncludesBothEndsAndNothingOutside) {
  struct range_case {
    int a, b;
  };
  // Covers reversed ends, a single value, negative ranges and both limits of int, where computing
  // the span in plain int could overflow.
  const range_case cases[] = {
      {0, 1}, {1, 6}, {-5, 5}, {-3, -1}, {7, 7}, {10, 3}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 2, INT_MAX}, {0, 100},
  };
  random_source r(1234);
  for (const auto& c : cases) {
    int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    std::map<int, int> seen;
    for (int i = 0; i < 5000; ++i) {
      int v = r.range(c.a, c.b);
      ASSERT_GE(v, lo) << c.a << ".." << c.b;
      ASSERT_LE(v, hi) << c.a << ".." << c.b;
      ++seen[v];
    }
    EXPECT_TRUE(seen.count(lo)) << c.a << ".." << c.b;
    EXPECT_TRUE(seen.count(hi)) << c.a << ".." << c.b;
    // Every value in between must turn up too: -5..5 needs 5 - (-5) + 1 = 11 distinct results.
    EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(hi) - lo + 1) << c.a << ".." << c.b;
  }
  // This range holds 2^32 values, one more than a 32-bit unsigned count can express, so a span
  // computed as hi - lo + 1 in 32 bits wraps to 0.
  int full = r.range(INT_MIN, INT_MAX);  // the whole range must not overflow the span
  (void)full;
}

TEST(RandomSource, IntRangeIsEvenlySpread) {
  random_source r(5);
  int counts[6] = {};
  for (int i = 0; i < 60000; ++i) ++counts[r.range(1, 6) - 1];
  // Chance alone gives a standard deviation of about 91 around 10000, so 500 leaves ample room
  // while still catching a skewed mapping. The fixed seed makes the outcome repeatable.
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(RandomSource, RealsStayInsideTheirRange) {
  random_source r(77);
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);

  struct range_case {
    float a, b;
  };
  // The last two pairs provoke rounding. Next to -1e6 the end 1e-6 vanishes when the span is
  // computed, and 100.3f and 100.30001f are neighbouring floats, so the smallest error lands
  // outside the range.
  const range_case cases[] = {{0.1f, 0.7f}, {-3, 5}, {5, -3}, {2.5f, 2.5f}, {-1e6f, 1e-6f}, {100.3f, 100.30001f}};
  for (const auto& c : cases) {
    float range_lo = std::min(c.a, c.b), range_hi = std::max(c.a, c.b);
    for (int i = 0; i < 5000; ++i) {
      float v = r.range(c.a, c.b);
      ASSERT_GE(v, range_lo) << c.a << ".." << c.b;
      ASSERT_LE(v, range_hi) << c.a << ".." << c.b;
    }
  }
}

TEST(RandomSource, RealRangesReachBothEndsExactly) {
  // Seeds found by search whose first draw is the top or the bottom of the value grid.
  const std::uint64_t seed_giving_one = 6789416, seed_giving_zero = 10483741;
  EXPECT_EQ(random_source(seed_giving_one).value(), 1.0f);
  EXPECT_EQ(random_source(seed_giving_zero).value(), 0.0f);
  struct range_case {
    float a, b;
  };
  const range_case cases[] = {{0.1f, 0.7f}, {-3.3f, 5.9f}, {5.9f, -3.3f}, {1e-3f, 1e4f}};
  for (const auto& c : cases) {
    // The top draw must give the second argument and the bottom draw the first, also when the ends
    // are reversed. Equality is exact because a + (b - a) can miss b by a rounding step.
    EXPECT_EQ(random_source(seed_giving_one).range(c.a, c.b), c.b) << c.a << ".." << c.b;
    EXPECT_EQ(random_source(seed_giving_zero).range(c.a, c.b), c.a) << c.a << ".." << c.b;
  }
}

TEST(RandomSource, PointsInAndOnUnitShapes) {
  random_source r(3);
  // The sums start from default-constructed vectors, so the averages below rely on those being
  // zero.
  vec3 sphere_sum, surface_sum;
  vec2 circle_sum;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    vec3 in = r.inside_unit_sphere();
    ASSERT_LE(in.length(), 1.0f + 1e-6f);
    vec3 on = r.on_unit_sphere();
    ASSERT_NEAR(on.length(), 1.0f, 1e-5f);
    vec2 c = r.inside_unit_circle();
    ASSERT_LE(c.length(), 1.0f + 1e-6f);
    sphere_sum += in;
    surface_sum += on;
    circle_sum += c;
  }
  // Every direction equally likely: the average point sits near the centre.
  EXPECT_LT((sphere_sum / n).length(), 0.02f);
  // The mean of 20000 random unit vectors typically has a length near 1 / sqrt(20000), about
  // 0.007, so 0.02 leaves almost three times that.
  EXPECT_LT((surface_sum / n).length(), 0.02f);
  EXPECT_LT((circle_sum / n).length(), 0.02f);
}

// However many draws the effects take, the game's own sequence goes on where it was, and a seed replays both.
TEST(RandomSource, EffectsDrawFromTheirOwnSequence) {
  seed_rng(11);
  const int first = rng().range(0, 1000000);
  const float first_effect = effects_rng().value();
  seed_rng(11);
  // If both generators shared one state, these 100 draws would push the game's next value to the
  // 101st and the check below would fail.
  for (int i = 0; i < 100; ++i) effects_rng().value();
  EXPECT_EQ(rng().range(0, 1000000), first);
  seed_rng(11);
  EXPECT_EQ(effects_rng().value(), first_effect);
  EXPECT_NE(random_source(11).next_u32(), effects_rng().next_u32()) << "not the game's sequence again";
}

}  // namespace
}  // namespace vx
