// Perlin noise: range, lattice values, smoothness and repeatability.
#include "engine/math/noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vx {
namespace {

TEST(PerlinNoise, StaysInUnitRangeAndActuallyVaries) {
  float lo = 1, hi = 0;
  double sum = 0;
  int count = 0;
  for (float x = -40; x < 40; x += 0.37f) {
    for (float y = -40; y < 40; y += 0.41f) {
      float n = perlin_noise(x, y);
      ASSERT_GE(n, 0.0f) << x << ", " << y;
      ASSERT_LE(n, 1.0f) << x << ", " << y;
      lo = std::min(lo, n);
      hi = std::max(hi, n);
      sum += n;
      ++count;
    }
  }
  EXPECT_LT(lo, 0.2f);
  EXPECT_GT(hi, 0.8f);
  EXPECT_NEAR(sum / count, 0.5, 0.05);  // centred on one half
}

TEST(PerlinNoise, IsOneHalfOnTheLattice) {
  const float points[][2] = {{0, 0}, {1, 0}, {3, 7}, {-1, -1}, {-250, 13}, {255, 256}, {100000, -77}};
  for (const auto& p : points) EXPECT_EQ(perlin_noise(p[0], p[1]), 0.5f) << p[0] << ", " << p[1];
}

TEST(PerlinNoise, IsContinuousAcrossCellBorders) {
  // Walk a diagonal line with small steps; the value may never jump, including where the line
  // crosses cell borders (negative ones too).
  const float step = 1e-3f;
  float prev = perlin_noise(-3.0f, -2.5f);
  for (int i = 1; i <= 6000; ++i) {
    float t = -3.0f + i * step;
    float n = perlin_noise(t, t * 0.7f - 0.4f);
    ASSERT_LT(std::fabs(n - prev), 4 * step) << "at " << t;
    prev = n;
  }
}

TEST(PerlinNoise, SlopeHasNoKinkAtCellBorders) {
  // The quintic fade makes the slope continuous; a plain linear blend would bend at each border.
  const float h = 1e-3f;
  for (float border : {1.0f, 2.0f, -3.0f, 17.0f}) {
    for (float y : {0.3f, 0.6f, -4.2f}) {
      float left = (perlin_noise(border, y) - perlin_noise(border - h, y)) / h;
      float right = (perlin_noise(border + h, y) - perlin_noise(border, y)) / h;
      EXPECT_NEAR(left, right, 0.02f) << border << ", " << y;
    }
  }
}

TEST(PerlinNoise, RepeatsEvery256UnitsAndIgnoresNonFiniteInput) {
  const float points[][2] = {{0.25f, 0.5f}, {3.75f, -9.125f}, {-17.5f, 40.25f}};
  for (const auto& p : points) {
    EXPECT_NEAR(perlin_noise(p[0] + 256, p[1]), perlin_noise(p[0], p[1]), 1e-5f);
    EXPECT_NEAR(perlin_noise(p[0], p[1] - 512), perlin_noise(p[0], p[1]), 1e-5f);
  }
  EXPECT_EQ(perlin_noise(std::numeric_limits<float>::quiet_NaN(), 1), 0.5f);
  EXPECT_EQ(perlin_noise(1, std::numeric_limits<float>::infinity()), 0.5f);
}

}  // namespace
}  // namespace vx
