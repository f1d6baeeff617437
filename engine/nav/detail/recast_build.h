// Recast's voxel pipeline from level triangles to a Detour mesh. Internal to engine/nav.
#pragma once
#include "engine/nav/detail/detour_mesh.h"
#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_geometry.h"

namespace vx::nav_detail {

/// Checks the settings, voxelises the geometry and builds the Detour mesh with its query; throws
/// nav_build_error naming what was wrong.
detour_mesh build_detour_mesh(const nav_geometry& geometry, const nav_build_settings& settings);

}  // namespace vx::nav_detail
