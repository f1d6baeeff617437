// One tile of the nav mesh build: Recast voxelises the triangles that touch the tile, carves the walkable
// voxels into regions and polygons, and Detour packs them. Tiles are independent, so they build in
// parallel. Internal to engine/nav.
#pragma once
#include <Recast.h>

#include <string>
#include <vector>

#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_geometry.h"

namespace vx::nav_detail {

/// Cells on a side of one tile; tiles are built in parallel and each holds at most 65534 vertices.
inline constexpr int tile_cells = 128;

/// Polygon flag every walkable polygon carries, so the default query filter accepts it.
inline constexpr unsigned short walk_flag = 1;

/// The settings in voxel units, and the grid of tiles over the level.
struct tile_grid {
  rcConfig config{};
  float origin[3]{};
  int tiles_x = 0;
  int tiles_z = 0;
  float tile_metres = 0;
};

/// The level's triangles with their Recast areas and their extents on the ground plane.
struct prepared_geometry {
  const nav_geometry& source;
  std::vector<unsigned char> areas;
  /// Min x, min z, max x, max z per triangle.
  std::vector<float> bounds;
};

/// Detour's packed form of one tile; no bytes when nothing in it is walkable. The receiver frees them
/// (dtFree) or hands them to a dtNavMesh.
struct tile_data {
  unsigned char* bytes = nullptr;
  int size = 0;
};

/// Throws nav_build_error saying what went wrong.
[[noreturn]] void fail(const std::string& what);

/// Builds tile (tx, tz) of the grid; throws nav_build_error when a step fails.
tile_data build_tile(const tile_grid& grid, const nav_build_settings& settings, const prepared_geometry& geometry,
                     int tx, int tz);

}  // namespace vx::nav_detail
