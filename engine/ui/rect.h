// An axis-aligned rectangle given by its lower-left and upper-right corners (UI space, y up).
#pragma once
#include "engine/math/vec.h"

namespace vx {

struct rect {
  vec2 min;
  vec2 max;

  /// Extent along each axis and the middle point.
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  vec2 size() const { return max - min; }
  vec2 center() const { return (min + max) * 0.5f; }
  /// Edges count as inside, so neighbouring elements both claim a point on their shared edge.
  bool contains(vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  /// Where `p` lies across the rectangle: (0, 0) at min, (1, 1) at max, unclamped; 0 on a flat axis.
  vec2 normalized(vec2 p) const {
    return {width() != 0 ? (p.x - min.x) / width() : 0.0f, height() != 0 ? (p.y - min.y) / height() : 0.0f};
  }
  /// Corner by corner.
  bool operator==(const rect&) const = default;
};

}  // namespace vx
