// Gathers the static geometry of a level, the solid colliders under its root, for the nav mesh build.
#pragma once
#include "engine/nav/nav_geometry.h"

namespace vx {

class game_object;

/// Adds the solid, static colliders of `root` and its active descendants to `out`: boxes as they are,
/// spheres and capsules as the boxes around them. Triggers, disabled colliders, character controllers and
/// colliders that move with a rigid body are left out. Each is classified by the nearest enabled
/// nav_modifier on its object or above it (up to `root`), else by slope.
void collect_nav_geometry(const game_object& root, nav_geometry& out);

}  // namespace vx
