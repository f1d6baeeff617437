// 2D Perlin noise over a fixed, built-in permutation of the lattice.
#include "engine/math/noise.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/math/scalar.h"

namespace vx {

namespace {

// A shuffle of 0..255 made at compile time from a fixed seed, doubled so corner look-ups never wrap.
constexpr std::array<std::uint8_t, 512> make_permutation() {
  std::array<std::uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  for (int i = 255; i > 0; --i) {
    // splitmix64 step
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    int j = static_cast<int>(z % static_cast<std::uint64_t>(i + 1));
    std::uint8_t tmp = p[i];
    p[i] = p[j];
    p[j] = tmp;
  }
  std::array<std::uint8_t, 512> doubled{};
  for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
  return doubled;
}

constexpr std::array<std::uint8_t, 512> permutation = make_permutation();

// Quintic fade: zero first and second derivatives at the lattice, so the noise has no creases.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot of one of eight gradients, all of length sqrt(2), with the offset from the corner; the equal
// lengths keep the peak at exactly +-1 and the axis-aligned ones avoid a diagonal grain.
float gradient(std::uint8_t hash, float dx, float dy) {
  constexpr float r2 = 1.41421356f;
  switch (hash & 7) {
    case 0: return dx + dy;
    case 1: return -dx + dy;
    case 2: return dx - dy;
    case 3: return -dx - dy;
    case 4: return r2 * dx;
    case 5: return -r2 * dx;
    case 6: return r2 * dy;
    default: return -r2 * dy;
  }
}

// Lattice cell index wrapped to 0..255, safe for any finite coordinate.
int cell(float floored) { return static_cast<int>(floored - 256.0f * std::floor(floored / 256.0f)) & 255; }

}  // namespace

float perlin_noise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  float fx = std::floor(x), fy = std::floor(y);
  int xi = cell(fx), yi = cell(fy);
  float dx = x - fx, dy = y - fy;

  int row0 = permutation[xi], row1 = permutation[xi + 1];
  float n00 = gradient(permutation[row0 + yi], dx, dy);
  float n10 = gradient(permutation[row1 + yi], dx - 1.0f, dy);
  float n01 = gradient(permutation[row0 + yi + 1], dx, dy - 1.0f);
  float n11 = gradient(permutation[row1 + yi + 1], dx - 1.0f, dy - 1.0f);

  float u = fade(dx), v = fade(dy);
  float n = lerp_unclamped(lerp_unclamped(n00, n10, u), lerp_unclamped(n01, n11, u), v);
  return clamp01(0.5f + 0.5f * n);
}

}  // namespace vx
