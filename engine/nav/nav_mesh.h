// A level's walkable surface, built once from its static geometry, and the questions asked of it:
// the nearest walkable point and the path between two points.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/vec.h"
#include "engine/nav/nav_build_error.h"
#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_geometry.h"

namespace vx {

namespace nav_detail {
struct detour_mesh;
}

class nav_mesh {
 public:
  /// Builds the mesh with Recast; throws nav_build_error naming what was wrong.
  static nav_mesh build(const nav_geometry& geometry, const nav_build_settings& settings = {});
  nav_mesh(nav_mesh&&) noexcept;
  nav_mesh& operator=(nav_mesh&&) noexcept;
  ~nav_mesh();

  /// The mesh point nearest to `point` and no farther than `max_distance` from it, if there is one.
  std::optional<vec3> sample_position(vec3 point, float max_distance) const;
  /// Corners of the shortest walk from the mesh point nearest `from` to the one nearest `to`, both ends
  /// included. When `to` cannot be reached the walk ends at the reachable point nearest to it; the result
  /// is empty when either end is more than 10 m sideways or 5 m up or down from the mesh.
  std::vector<vec3> calculate_path(vec3 from, vec3 to) const;

  const nav_build_settings& settings() const { return settings_; }
  /// Number of walkable polygons.
  int polygon_count() const;
  /// The Detour objects behind the mesh, for engine/nav's own use.
  nav_detail::detour_mesh& detour() const { return *detour_; }

 private:
  nav_mesh(std::unique_ptr<nav_detail::detour_mesh> detour, const nav_build_settings& settings);

  std::unique_ptr<nav_detail::detour_mesh> detour_;
  nav_build_settings settings_;
};

}  // namespace vx
