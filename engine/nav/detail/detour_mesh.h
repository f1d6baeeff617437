// The Detour side of a built nav mesh: the tile, one query object, the filter every search uses, and the
// few searches the mesh and the agents share. Internal to engine/nav.
#pragma once
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/math/vec.h"

namespace vx::nav_detail {

/// How far around a point the searches look for the mesh: 10 m sideways, 5 m up and down.
inline constexpr vec3 search_reach{10.0f, 5.0f, 10.0f};
/// Longest polygon corridor a search returns.
inline constexpr int max_path_polygons = 4096;
/// Search nodes of the one query object.
inline constexpr int max_search_nodes = 8192;

/// A point on the mesh and the polygon it lies on.
struct mesh_point {
  dtPolyRef poly = 0;
  vec3 position;
  explicit operator bool() const { return poly != 0; }
};

/// The polygons of a walk and where it really ends (short of the goal when the goal cannot be reached).
struct corridor {
  std::vector<dtPolyRef> polys;
  vec3 end;
  bool reaches_goal = false;
};

struct detour_mesh {
  struct mesh_deleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  };
  struct query_deleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  };
  std::unique_ptr<dtNavMesh, mesh_deleter> mesh;
  std::unique_ptr<dtNavMeshQuery, query_deleter> query;
  dtQueryFilter filter;

  /// The mesh point nearest to `p` within `reach` on each axis; empty when there is none.
  mesh_point nearest(vec3 p, vec3 reach = search_reach) const;
  /// The polygon corridor from `start` towards `goal`; empty polys when no walk exists.
  corridor find_corridor(const mesh_point& start, const mesh_point& goal) const;
  /// The corners of the straightest walk from `from` to `to` through `polys`, both ends included.
  std::vector<vec3> corners(vec3 from, vec3 to, const dtPolyRef* polys, int count) const;
};

/// Copies a vector into Detour's float triple.
inline void to_dt(vec3 v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
/// A vector from Detour's float triple.
inline vec3 from_dt(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace vx::nav_detail
