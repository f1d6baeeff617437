/*
 * Turns level triangles into a queryable Detour mesh. The settings are checked and converted to
 * whole cells, the geometry is split into a grid of tiles, worker threads build the tiles
 * independently, and the results are added to one dtNavMesh with a query object and filter. Tile
 * buffers are raw Detour allocations, so each step that can fail after they exist has to free them
 * or pass them on. Problems are reported through fail.
 */
#include "engine/nav/detail/recast_build.h"

#include <DetourCommon.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/nav/detail/recast_tile.h"

namespace vx::nav_detail {
namespace {

/// Widest grid side we build in one piece; far beyond a 300 m level at the default cell size.
constexpr int max_grid_cells = 4096;
/// Recast keeps span heights in 13 bits.
constexpr int max_height_cells = (1 << 13) - 1;

void check_positive(float value, const char* field) {
  // The negated comparison also rejects NaN, which compares false with everything; isfinite then
  // rejects infinity.
  if (!(value > 0) || !std::isfinite(value))
    fail(std::string("nav_build_settings.") + field + " must be a positive number (got " + std::to_string(value) + ")");
}

void check_not_negative(float value, const char* field) {
  if (!(value >= 0) || !std::isfinite(value))
    fail(std::string("nav_build_settings.") + field + " must be zero or more (got " + std::to_string(value) + ")");
}

void check_settings(const nav_build_settings& s) {
  check_positive(s.cell_size, "cell_size");
  check_positive(s.cell_height, "cell_height");
  check_not_negative(s.agent_radius, "agent_radius");
  check_not_negative(s.max_climb, "max_climb");
  check_not_negative(s.min_region_area, "min_region_area");
  check_not_negative(s.merge_region_area, "merge_region_area");
  check_not_negative(s.max_edge_length, "max_edge_length");
  check_not_negative(s.max_edge_error, "max_edge_error");
  check_not_negative(s.detail_sample_distance, "detail_sample_distance");
  check_not_negative(s.detail_max_error, "detail_max_error");
  // Keeps walkableHeight in make_grid at 3 cells or more, the least Recast accepts.
  if (!(s.agent_height >= 3 * s.cell_height))
    fail("nav_build_settings.agent_height must be at least three cell heights (got " + std::to_string(s.agent_height) +
         " with cell_height " + std::to_string(s.cell_height) + ")");
  if (!(s.max_slope >= 0 && s.max_slope < 90))
    fail("nav_build_settings.max_slope must be from 0 up to, not including, 90 degrees (got " +
         std::to_string(s.max_slope) + ")");
}

tile_grid make_grid(const nav_build_settings& s, const nav_geometry& geometry) {
  tile_grid g;
  rcConfig& c = g.config;
  c.cs = s.cell_size;
  c.ch = s.cell_height;
  c.walkableSlopeAngle = s.max_slope;
  // Height and radius round up while climb rounds down, so rounding errs towards less walkable
  // space: at 0.25 m cells, a height of 1.9 m becomes 8 cells and a climb of 0.4 m becomes 1.
  c.walkableHeight = static_cast<int>(std::ceil(s.agent_height / s.cell_height));
  // The small addend keeps a quotient such as 1.99999, meant to be 2, from flooring to 1; the
  // radius below subtracts it for the same reason.
  c.walkableClimb = static_cast<int>(std::floor(s.max_climb / s.cell_height + 1e-4f));
  c.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / s.cell_size - 1e-4f));
  c.maxEdgeLen = static_cast<int>(s.max_edge_length / s.cell_size);
  c.maxSimplificationError = s.max_edge_error;
  // Square metres become a cell count: 2 square metres at 0.25 m cells is 2 / 0.0625 = 32.
  c.minRegionArea = static_cast<int>(s.min_region_area / (s.cell_size * s.cell_size));
  c.mergeRegionArea = static_cast<int>(s.merge_region_area / (s.cell_size * s.cell_size));
  c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Zero turns off the extra height samples; at 0.25 m cells anything below 0.225 m does so.
  c.detailSampleDist = s.detail_sample_distance < 0.9f * s.cell_size ? 0 : s.detail_sample_distance;
  c.detailSampleMaxError = s.detail_max_error;
  // Tiles see this far past their edges, so walls just outside still push the mesh back.
  c.borderSize = c.walkableRadius + 3;
  c.tileSize = tile_cells;
  c.width = c.height = tile_cells + 2 * c.borderSize;
  const std::vector<float>& v = geometry.vertices();
  rcCalcBounds(v.data(), static_cast<int>(v.size() / 3), c.bmin, c.bmax);
  // Room above the highest surface, so its top voxels have the clearance to be walkable.
  c.bmax[1] += s.agent_height;
  // Voxels round surface heights up to the next voxel boundary, so the mesh lies up to one cell_height
  // above the ground. Boundaries at whole multiples of cell_height, nudged a hair up so float noise does
  // not round a surface right on one up a whole voxel, meet ground at such heights (y = 0) exactly.
  c.bmin[1] = (std::floor(c.bmin[1] / c.ch) + 0.01f) * c.ch;
  // Copied only after the floor of the bounds has been shifted, so the Detour mesh gets the same
  // origin as the voxel grid.
  rcVcopy(g.origin, c.bmin);
  int cells_x = 0, cells_z = 0;
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &cells_x, &cells_z);
  // Rounds up, so a remainder of even one cell gets a tile of its own.
  g.tiles_x = (cells_x + tile_cells - 1) / tile_cells;
  g.tiles_z = (cells_z + tile_cells - 1) / tile_cells;
  g.tile_metres = tile_cells * c.cs;
  return g;
}

void check_grid(const tile_grid& g) {
  const rcConfig& c = g.config;
  auto metres = [](float a, float b) { return std::to_string(static_cast<int>(std::lround(b - a))); };
  if (g.tiles_x * tile_cells > max_grid_cells || g.tiles_z * tile_cells > max_grid_cells)
    fail("the geometry spans " + metres(c.bmin[0], c.bmax[0]) + " x " + metres(c.bmin[2], c.bmax[2]) +
         " m, more than " + std::to_string(max_grid_cells) + " cells a side at cell_size " + std::to_string(c.cs) +
         "; raise cell_size or remove far-away geometry");
  // At a cell_height of 0.2 m the limit is about 1638 m, with the added agent height counted in.
  if ((c.bmax[1] - c.bmin[1]) / c.ch > max_height_cells)
    fail("the geometry is " + metres(c.bmin[1], c.bmax[1]) + " m tall, more than " + std::to_string(max_height_cells) +
         " cells at cell_height " + std::to_string(c.ch) + "; raise cell_height or remove far-away geometry");
}

prepared_geometry prepare(const rcConfig& c, const nav_geometry& g) {
  prepared_geometry out{g, std::vector<unsigned char>(g.triangle_count(), RC_NULL_AREA), {}};
  const std::vector<float>& v = g.vertices();
  const std::vector<int>& t = g.triangles();
  rcContext quiet(false);
  // Sets only triangles within the slope limit to walkable; the rest keep the null area they were
  // created with. The loop below must run afterwards, because an explicit walkable or obstacle
  // area overrides the slope result.
  rcMarkWalkableTriangles(&quiet, c.walkableSlopeAngle, v.data(), static_cast<int>(v.size() / 3), t.data(),
                          static_cast<int>(g.triangle_count()), out.areas.data());
  out.bounds.reserve(g.triangle_count() * 4);
  for (size_t i = 0; i < g.triangle_count(); ++i) {
    if (g.areas()[i] == nav_area::walkable) out.areas[i] = RC_WALKABLE_AREA;
    if (g.areas()[i] == nav_area::obstacle) out.areas[i] = RC_NULL_AREA;
    // Ground-plane box as min x, min z, max x, max z, started from the first corner. Corners
    // (1,0,2), (4,0,1) and (2,3,5) give 1, 1, 4, 5.
    float b[4] = {v[t[i * 3] * 3], v[t[i * 3] * 3 + 2], v[t[i * 3] * 3], v[t[i * 3] * 3 + 2]};
    for (int k = 1; k < 3; ++k) {
      const float* p = &v[static_cast<size_t>(t[i * 3 + k]) * 3];
      b[0] = std::min(b[0], p[0]);
      b[1] = std::min(b[1], p[2]);
      b[2] = std::max(b[2], p[0]);
      b[3] = std::max(b[3], p[2]);
    }
    out.bounds.insert(out.bounds.end(), b, b + 4);
  }
  return out;
}

/// Builds every tile on worker threads; the first failure is rethrown once all have stopped.
std::vector<tile_data> build_tiles(const tile_grid& grid, const nav_build_settings& s, const prepared_geometry& g) {
  const int count = grid.tiles_x * grid.tiles_z;
  std::vector<tile_data> tiles(static_cast<size_t>(count));
  std::atomic<int> next{0};
  std::mutex failure_lock;
  std::exception_ptr failure;
  auto work = [&] {
    // The atomic counter hands each index to one worker, so writes to the tile slots need no lock.
    for (int i = next++; i < count; i = next++) {
      try {
        // Tiles are numbered row by row: with 3 across, index 7 is x 1, z 2.
        tiles[static_cast<size_t>(i)] = build_tile(grid, s, g, i % grid.tiles_x, i / grid.tiles_x);
      } catch (...) {
        // An exception escaping a thread would end the program, so it is stored here. The worker
        // then carries on with the remaining tiles.
        std::lock_guard lock(failure_lock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  // hardware_concurrency may return 0, hence the lower bound. With 8 hardware threads and 3 tiles
  // this gives 3 workers: two new threads and the calling one.
  int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(count, 16));
  std::vector<std::thread> threads;
  for (int i = 1; i < workers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  // All threads have been joined, so failure can be read without the lock. Tiles that did succeed
  // still own their buffers and are freed before the rethrow.
  if (failure) {
    for (tile_data& t : tiles) dtFree(t.bytes);
    std::rethrow_exception(failure);
  }
  return tiles;
}

detour_mesh make_detour_mesh(const tile_grid& grid, std::vector<tile_data>& tiles) {
  detour_mesh out;
  out.mesh.reset(dtAllocNavMesh());
  dtNavMeshParams params{};
  rcVcopy(params.orig, grid.origin);
  params.tileWidth = grid.tile_metres;
  params.tileHeight = grid.tile_metres;
  params.maxTiles = grid.tiles_x * grid.tiles_z;
  // A polygon id packs tile, polygon and a 10-bit salt into 32 bits.
  int tile_bits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(params.maxTiles))));
  // That leaves 22 bits for tile and polygon: 200 tiles round up to 256, taking 8 bits, so 14
  // remain for 16384 polygons per tile. Small grids are capped at 16 bits.
  params.maxPolys = 1 << std::min(16, 22 - tile_bits);
  bool ok = out.mesh && dtStatusSucceed(out.mesh->init(&params));
  for (tile_data& t : tiles) {
    if (!t.bytes) continue;
    // On success DT_TILE_FREE_DATA makes the mesh the owner of the buffer. Once one tile fails, ok
    // stays false and the remaining buffers are freed here instead, so the throw below leaks none.
    if (ok && dtStatusSucceed(out.mesh->addTile(t.bytes, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      t.bytes = nullptr;
      continue;
    }
    ok = false;
    dtFree(t.bytes);
    t.bytes = nullptr;
  }
  if (!ok) fail("Detour could not take the tiles (too many polygons in one tile: raise cell_size)");
  out.query.reset(dtAllocNavMeshQuery());
  // The query keeps a plain pointer to the mesh. Moving the returned detour_mesh is fine because
  // the unique_ptr moves and the dtNavMesh itself stays at its address.
  if (!out.query || dtStatusFailed(out.query->init(out.mesh.get(), max_search_nodes)))
    fail("Detour could not make a query object");
  out.filter.setIncludeFlags(walk_flag);
  out.filter.setExcludeFlags(0);
  return out;
}

}  // namespace

detour_mesh build_detour_mesh(const nav_geometry& geometry, const nav_build_settings& settings) {
  // Must come before make_grid, which divides by cell_size and cell_height.
  check_settings(settings);
  if (geometry.empty()) fail("there is no geometry: give the level ground (box colliders under the nav_mesh_surface)");
  tile_grid grid = make_grid(settings, geometry);
  check_grid(grid);
  prepared_geometry prepared = prepare(grid.config, geometry);
  std::vector<tile_data> tiles = build_tiles(grid, settings, prepared);
  // A tile may come back without bytes and without an exception, so a level with no walkable
  // ground shows up only once all tiles are looked at together.
  if (std::none_of(tiles.begin(), tiles.end(), [](const tile_data& t) { return t.bytes != nullptr; }))
    fail("nothing is walkable: no ground face is flat enough (max_slope " + std::to_string(settings.max_slope) +
         "), wide enough for the agent radius and clear of obstacles for the agent height");
  return make_detour_mesh(grid, tiles);
}

}  // namespace vx::nav_detail
