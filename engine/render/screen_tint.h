// A see-through colour laid over the whole picture (a hurt player's red), kept as what it does to a pixel
// so that everything under it can be drawn already tinted: blending a full-screen quad costs a software
// rasterizer as much as a fair share of the scene.
#pragma once
#include "engine/math/vec.h"

namespace vx {

/// pixel -> pixel * keep + add, per colour channel; several fills over each other compose into one.
struct screen_tint {
  float keep = 1;
  vec3 add{};

  /// Lays `fill` (straight alpha, blended as usual) over what this tint already does.
  void cover_with(color fill) {
    keep *= 1 - fill.a;
    add = add * (1 - fill.a) + vec3{fill.r, fill.g, fill.b} * fill.a;
  }
  /// The tinted colour of an opaque pixel; alpha is left alone.
  color applied_to(color c) const { return {c.r * keep + add.x, c.g * keep + add.y, c.b * keep + add.z, c.a}; }
  bool none() const { return keep == 1 && add == vec3{}; }
  bool operator==(const screen_tint&) const = default;
};

}  // namespace vx
