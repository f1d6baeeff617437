// Marks an object, and the objects below it, as walkable ground or as an obstacle for the nav mesh build.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/nav/nav_geometry.h"

namespace vx {

/// Without a modifier, faces no steeper than the max slope are ground and the rest are obstacles. With
/// one, the colliders of this object and its children (down to the next modifier) are all ground
/// (`walkable`) or all obstacle. A disabled modifier changes nothing.
class nav_modifier : public behaviour {
  VX_COMPONENT(nav_modifier)

 public:
  /// Ground whatever its slope when set; an obstacle the mesh keeps away from when clear.
  bool walkable = false;

  /// How the build treats the colliders this modifier governs.
  nav_area area() const { return walkable ? nav_area::walkable : nav_area::obstacle; }
};

}  // namespace vx
