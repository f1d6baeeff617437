// Smooth, repeatable 2D gradient noise for camera sway, flicker and terrain-like variation.
#pragma once

namespace vx {

/// Classic 2D Perlin noise rescaled to [0, 1]: exactly 0.5 on whole-number coordinates, smooth in
/// between, the same for the same input on every run (the lattice repeats every 256 units).
/// Non-finite input gives 0.5.
float perlin_noise(float x, float y);

}  // namespace vx
