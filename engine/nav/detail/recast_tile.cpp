/*
 * Turns the part of the level under one tile into voxels, then polygons, then the byte block
 * Detour loads. build_tile copies the grid's config and widens its bounds by the border; voxelize,
 * build_polygons and pack_tile then run in that order, each working on what the one before
 * returned. The log context and the Recast objects are local to the call and the inputs are const,
 * so calls share no mutable state. Recast calls that report success go through require, which
 * turns a false result into an exception while the smart pointers free what was built so far.
 */
#include "engine/nav/detail/recast_tile.h"

#include <DetourNavMeshBuilder.h>

#include <memory>

#include "engine/nav/nav_build_error.h"

namespace vx::nav_detail {
namespace {

/// Keeps Recast's error lines so a failed step can say why.
class build_context final : public rcContext {
 public:
  // Logging has to be on, because rcContext drops messages before they reach doLog otherwise.
  build_context() : rcContext(true) { enableTimer(false); }
  // Collects over the whole tile, so a message also carries errors logged by earlier steps.
  std::string errors;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors.empty()) errors += "; ";
    errors.append(msg, static_cast<size_t>(len));
  }
};

// The free function is a template argument, so the deleter holds no state. unique_ptr skips it for
// null, which lets a failed allocation reach require unharmed.
template <class T, void (*Free)(T*)>
struct recast_deleter {
  void operator()(T* p) const { Free(p); }
};
using heightfield = std::unique_ptr<rcHeightfield, recast_deleter<rcHeightfield, rcFreeHeightField>>;
using compact_heightfield =
    std::unique_ptr<rcCompactHeightfield, recast_deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using contour_set = std::unique_ptr<rcContourSet, recast_deleter<rcContourSet, rcFreeContourSet>>;
using poly_mesh = std::unique_ptr<rcPolyMesh, recast_deleter<rcPolyMesh, rcFreePolyMesh>>;
using poly_mesh_detail = std::unique_ptr<rcPolyMeshDetail, recast_deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Callers write the allocation test and the Recast call as one condition: a null object
// short-circuits the call and is reported under the same step name. The condition is evaluated
// first, so ctx.errors already holds what that step logged.
void require(bool ok, build_context& ctx, const char* step) {
  if (ok) return;
  fail(std::string(step) + " failed" + (ctx.errors.empty() ? "" : ": " + ctx.errors));
}

/// Rasterises the triangles that touch the tile: all but obstacles, or the obstacles only.
void rasterize(build_context& ctx, const rcConfig& c, const prepared_geometry& g, bool obstacles, rcHeightfield& hf) {
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  const nav_geometry& src = g.source;
  for (size_t i = 0; i < src.triangle_count(); ++i) {
    // The pass is chosen by the source area, while the value written to the voxels comes from
    // g.areas. A triangle that is too steep therefore still goes in with the first pass.
    if ((src.areas()[i] == nav_area::obstacle) != obstacles) continue;
    const float* b = &g.bounds[i * 4];
    // Compares ground-plane extents with the padded tile bounds. Touching counts as overlap, so a
    // triangle lying exactly on a tile edge goes into both neighbours.
    if (b[0] > c.bmax[0] || b[2] < c.bmin[0] || b[1] > c.bmax[2] || b[3] < c.bmin[2]) continue;
    tris.insert(tris.end(), src.triangles().begin() + static_cast<long>(i * 3),
                src.triangles().begin() + static_cast<long>(i * 3 + 3));
    areas.push_back(g.areas[i]);
  }
  // A tile without triangles of this kind is normal, not a failure.
  if (areas.empty()) return;
  // The full vertex array is passed, so the copied indices stay valid without renumbering.
  const std::vector<float>& v = src.vertices();
  // Where an obstacle overlaps other voxels it wins, whatever the heights.
  int merge_threshold = obstacles ? -1 : c.walkableClimb;
  // When spans merge, Recast keeps the higher area id if their tops differ by no more than the
  // threshold, otherwise the newer span's area. With 4, tops 3 voxels apart take the higher id;
  // with -1 even equal tops fail the test, so the obstacle's area stands.
  require(rcRasterizeTriangles(&ctx, v.data(), static_cast<int>(v.size() / 3), tris.data(), areas.data(),
                               static_cast<int>(areas.size()), hf, merge_threshold),
          ctx, "rasterising the geometry");
}

compact_heightfield voxelize(build_context& ctx, const rcConfig& c, const prepared_geometry& g) {
  heightfield hf(rcAllocHeightfield());
  require(hf && rcCreateHeightfield(&ctx, *hf, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch), ctx,
          "allocating the voxel grid");
  rasterize(ctx, c, g, false, *hf);
  // Lets the walk flow over curbs and up stairs; marked obstacles go in afterwards so they never do.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *hf);
  rasterize(ctx, c, g, true, *hf);
  // Both filters run after the obstacle pass so that obstacles count as neighbours and as
  // ceilings.
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *hf);
  compact_heightfield chf(rcAllocCompactHeightfield());
  require(chf && rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *hf, *chf), ctx,
          "compacting the voxels");
  // Strips walkableRadius cells from the rim of the walkable area: 2 cells of 0.2 m keep the mesh
  // 0.4 m away. The outer edge of the grid is stripped too, which the border has to absorb.
  require(rcErodeWalkableArea(&ctx, c.walkableRadius, *chf), ctx, "keeping the agent radius from walls");
  return chf;
}

struct polygons {
  poly_mesh mesh;
  poly_mesh_detail detail;
};

polygons build_polygons(build_context& ctx, const rcConfig& c, rcCompactHeightfield& chf) {
  // Regions grow from this distance field and contours follow the region ids, so these steps
  // cannot be swapped. chf must outlive them all, since the detail mesh samples its heights.
  require(rcBuildDistanceField(&ctx, chf), ctx, "measuring distances to walls");
  require(rcBuildRegions(&ctx, chf, c.borderSize, c.minRegionArea, c.mergeRegionArea), ctx,
          "splitting the ground into regions");
  contour_set contours(rcAllocContourSet());
  require(contours && rcBuildContours(&ctx, chf, c.maxSimplificationError, c.maxEdgeLen, *contours), ctx,
          "tracing region outlines");
  polygons out{poly_mesh(rcAllocPolyMesh()), poly_mesh_detail(rcAllocPolyMeshDetail())};
  require(out.mesh && rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *out.mesh), ctx, "building polygons");
  require(out.detail &&
              rcBuildPolyMeshDetail(&ctx, *out.mesh, chf, c.detailSampleDist, c.detailSampleMaxError, *out.detail),
          ctx, "sampling ground heights");
  return out;
}

tile_data pack_tile(const rcConfig& c, const nav_build_settings& s, int tx, int tz, rcPolyMesh& mesh,
                    rcPolyMeshDetail& detail) {
  // Detour's default filter refuses a polygon whose flags are 0.
  for (int i = 0; i < mesh.npolys; ++i) mesh.flags[i] = mesh.areas[i] == RC_WALKABLE_AREA ? walk_flag : 0;
  dtNavMeshCreateParams p{};
  p.verts = mesh.verts;
  p.vertCount = mesh.nverts;
  p.polys = mesh.polys;
  p.polyAreas = mesh.areas;
  p.polyFlags = mesh.flags;
  p.polyCount = mesh.npolys;
  p.nvp = mesh.nvp;
  // Recast lifts the height samples it adds inside polygons one voxel above the ground they were taken
  // from (the corners are not lifted); lower them back so the surface is one piece.
  for (int i = 0; i < detail.nverts; ++i) detail.verts[i * 3 + 1] -= c.ch;
  p.detailMeshes = detail.meshes;
  p.detailVerts = detail.verts;
  p.detailVertsCount = detail.nverts;
  p.detailTris = detail.tris;
  p.detailTriCount = detail.ntris;
  // These three are in metres, unlike the voxel counts of the same names in c.
  p.walkableHeight = s.agent_height;
  p.walkableRadius = s.agent_radius;
  p.walkableClimb = s.max_climb;
  p.tileX = tx;
  p.tileY = tz;
  // rcBuildContours has taken the border off these bounds and the vertices count from them; c.bmin
  // would shift the tile by the padding.
  rcVcopy(p.bmin, mesh.bmin);
  rcVcopy(p.bmax, mesh.bmax);
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  tile_data out;
  // Detour allocates the bytes and the caller takes them over. It refuses a tile of 65535 vertices
  // or more, hence the counts in the message.
  if (!dtCreateNavMeshData(&p, &out.bytes, &out.size))
    fail("packing tile " + std::to_string(tx) + "," + std::to_string(tz) + " for Detour failed (" +
         std::to_string(mesh.nverts) + " vertices, " + std::to_string(mesh.npolys) + " polygons)");
  return out;
}

}  // namespace

void fail(const std::string& what) { throw nav_build_error("nav mesh build: " + what); }

tile_data build_tile(const tile_grid& grid, const nav_build_settings& s, const prepared_geometry& g, int tx, int tz) {
  rcConfig c = grid.config;
  float pad = static_cast<float>(c.borderSize) * c.cs;
  // The border lets regions and erosion see past the tile edge, so neighbouring tiles agree there.
  // With origin 0, 25.6 m tiles and a border of 5 cells of 0.2 m, tile 1 spans 24.6 to 52.2. The
  // width and height in c are not recomputed, so they must already include the border on both
  // sides.
  c.bmin[0] = grid.origin[0] + static_cast<float>(tx) * grid.tile_metres - pad;
  c.bmin[2] = grid.origin[2] + static_cast<float>(tz) * grid.tile_metres - pad;
  c.bmax[0] = grid.origin[0] + static_cast<float>(tx + 1) * grid.tile_metres + pad;
  c.bmax[2] = grid.origin[2] + static_cast<float>(tz + 1) * grid.tile_metres + pad;
  build_context ctx;
  compact_heightfield chf = voxelize(ctx, c, g);
  polygons polys = build_polygons(ctx, c, *chf);
  // Detour refuses to pack zero polygons, so without this return an empty tile would end the build
  // with an error.
  if (polys.mesh->npolys == 0) return {};
  return pack_tile(c, s, tx, tz, *polys.mesh, *polys.detail);
}

}  // namespace vx::nav_detail
