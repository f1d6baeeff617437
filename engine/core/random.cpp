// PCG32 and the draws built on it.
#include "engine/core/random.h"

#include <cmath>
#include <utility>

namespace vx {

namespace {

constexpr std::uint64_t multiplier = 6364136223846793005ull;
// Fixed odd increment: one stream for the whole runtime, the seed picks the position.
constexpr std::uint64_t increment = 1442695040888963407ull;

// A uniform real in [-1, 1] with both ends reachable.
float signed_unit(random_source& r) { return r.value() * 2.0f - 1.0f; }

}  // namespace

void random_source::seed(std::uint64_t value) {
  // The reference seeding: step once from zero, mix in the seed, step again.
  state_ = 0;
  next_u32();
  state_ += value;
  next_u32();
}

std::uint32_t random_source::next_u32() {
  std::uint64_t old = state_;
  state_ = old * multiplier + increment;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float random_source::value() {
  // 24 bits fill a float's mantissa exactly, so 0 and 1 are both hit and every step is equal.
  return static_cast<float>(next_u32() >> 8) / 16777215.0f;
}

int random_source::range(int a, int b) {
  if (a > b) std::swap(a, b);
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
  if (span > 0xFFFFFFFFull) return static_cast<int>(next_u32());  // the whole int range
  auto n = static_cast<std::uint32_t>(span);
  // Reject the low 2^32 mod n draws so that every remainder is equally likely.
  std::uint32_t threshold = (0u - n) % n;
  std::uint32_t r;
  do r = next_u32();
  while (r < threshold);
  return static_cast<int>(static_cast<std::int64_t>(a) + r % n);
}

float random_source::range(float a, float b) {
  float t = value();
  float lo = a < b ? a : b, hi = a < b ? b : a;
  // The two-term blend lands exactly on a at t = 0 and on b at t = 1; the clamp absorbs rounding.
  return clamp(a * (1.0f - t) + b * t, lo, hi);
}

vec3 random_source::inside_unit_sphere() {
  // Rejection from the cube: exact on every platform, unlike sin/cos/cbrt.
  for (;;) {
    vec3 p{signed_unit(*this), signed_unit(*this), signed_unit(*this)};
    if (p.sqr_length() <= 1.0f) return p;
  }
}

vec3 random_source::on_unit_sphere() {
  for (;;) {
    vec3 p = inside_unit_sphere();
    float sqr = p.sqr_length();
    // Very short vectors would magnify the grid of the draws when normalized.
    if (sqr > 1e-4f) return p / std::sqrt(sqr);
  }
}

vec2 random_source::inside_unit_circle() {
  for (;;) {
    vec2 p{signed_unit(*this), signed_unit(*this)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

// The effects' generator starts from the same seed, mixed so its sequence is not the game's own.
constexpr std::uint64_t effects_seed_mix = 0x9e3779b97f4a7c15ull;

random_source& rng() {
  static random_source instance;
  return instance;
}

random_source& effects_rng() {
  static random_source instance(random_source::default_seed ^ effects_seed_mix);
  return instance;
}

void seed_rng(std::uint64_t seed) {
  rng().seed(seed);
  effects_rng().seed(seed ^ effects_seed_mix);
}

}  // namespace vx
