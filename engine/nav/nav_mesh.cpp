/*
 * Answers position and path queries by handing them to the Detour wrapper it owns. Both kinds of
 * query first snap their points to the mesh.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/nav/detail/detour_mesh.h"
#include "engine/nav/detail/recast_build.h"

namespace vx {

nav_mesh nav_mesh::build(const nav_geometry& geometry, const nav_build_settings& settings) {
  auto built = std::make_unique<nav_detail::detour_mesh>(nav_detail::build_detour_mesh(geometry, settings));
  return nav_mesh(std::move(built), settings);
}

nav_mesh::nav_mesh(std::unique_ptr<nav_detail::detour_mesh> detour, const nav_build_settings& settings)
    : detour_(std::move(detour)), settings_(settings) {}
// Defaulted here because the header only forward-declares detour_mesh, which unique_ptr must see
// whole to delete.
nav_mesh::nav_mesh(nav_mesh&&) noexcept = default;
nav_mesh& nav_mesh::operator=(nav_mesh&&) noexcept = default;
nav_mesh::~nav_mesh() = default;

std::optional<vec3> nav_mesh::sample_position(vec3 point, float max_distance) const {
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(max_distance >= 0)) return std::nullopt;
  nav_detail::mesh_point found = detour_->nearest(point, {max_distance, max_distance, max_distance});
  // The search area is a box, whose corners lie beyond max_distance: with 1, an offset of (0.9, 0,
  // 0.9) fits the box but is 1.27 away.
  if (!found || distance(found.position, point) > max_distance) return std::nullopt;
  return found.position;
}

std::vector<vec3> nav_mesh::calculate_path(vec3 from, vec3 to) const {
  nav_detail::mesh_point start = detour_->nearest(from);
  nav_detail::mesh_point goal = detour_->nearest(to);
  nav_detail::corridor walk = detour_->find_corridor(start, goal);
  if (walk.polys.empty()) return {};
  // Ends at walk.end rather than goal.position, since the corridor may stop short of the goal.
  return detour_->corners(start.position, walk.end, walk.polys.data(), static_cast<int>(walk.polys.size()));
}

int nav_mesh::polygon_count() const {
  const dtNavMesh& mesh = *detour_->mesh;
  int count = 0;
  // Tile slots can be empty, so a tile counts only once it has a header.
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
  return count;
}

}  // namespace vx
