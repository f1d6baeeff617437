// The runtime's random generator: PCG32, so a seed replays the same game on every platform and
// library version (no std distributions, no transcendental functions in the draws).
#pragma once
#include <cstdint>

#include "engine/math/vec.h"

namespace vx {

/// A small, fast, seedable pseudo-random generator (PCG32, XSH-RR output). Copying it copies its
/// position in the sequence.
class random_source {
 public:
  /// A generator started from `initial_seed`.
  explicit random_source(std::uint64_t initial_seed = default_seed) { seed(initial_seed); }
  /// Restarts the sequence from `value`.
  void seed(std::uint64_t value);

  /// The next 32 uniformly distributed bits.
  std::uint32_t next_u32();
  /// A real in [0, 1], both ends included.
  float value();
  /// A whole number from a to b with both ends included, uniformly and without modulo bias;
  /// a > b is treated as b..a.
  int range(int a, int b);
  /// A real from a to b with both ends included (either order).
  float range(float a, float b);
  /// A point inside or on the unit sphere, uniformly spread.
  vec3 inside_unit_sphere();
  /// A point on the unit sphere, uniformly spread.
  vec3 on_unit_sphere();
  /// A point inside or on the unit circle, uniformly spread.
  vec2 inside_unit_circle();

  /// The seed a generator starts from when none is given.
  static constexpr std::uint64_t default_seed = 0x853c49e6748fea9bull;

 private:
  std::uint64_t state_ = 0;
};

/// The runtime-wide generator; main thread only. Starts from random_source::default_seed until
/// seed_rng is called (the app seeds it from --seed or the clock).
random_source& rng();
/// The generator for what only shows (particles, sparks, smoke): its draws never move the game's own
/// sequence, so a seed replays the same mission however the effects are tuned. Main thread only.
random_source& effects_rng();
/// Restarts the runtime-wide generator, and the effects' generator with it, from `seed`.
void seed_rng(std::uint64_t seed);

}  // namespace vx
