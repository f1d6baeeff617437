/*
 * Wraps the Detour searches: snapping a point to the mesh, finding a polygon corridor between two
 * snapped points, and pulling that corridor straight into corners. Failure comes back as an empty
 * result, not an exception.
 */
#include "engine/nav/detail/detour_mesh.h"

#include <DetourStatus.h>

namespace vx::nav_detail {

mesh_point detour_mesh::nearest(vec3 p, vec3 reach) const {
  float centre[3], extents[3], found[3];
  to_dt(p, centre);
  to_dt(reach, extents);
  dtPolyRef poly = 0;
  // Detour reports success even when the box holds no polygon, so the zero reference needs its own
  // test.
  if (dtStatusFailed(query->findNearestPoly(centre, extents, &filter, &poly, found)) || !poly) return {};
  return {poly, from_dt(found)};
}

corridor detour_mesh::find_corridor(const mesh_point& start, const mesh_point& goal) const {
  corridor out;
  if (!start || !goal) return out;
  float from[3], to[3];
  to_dt(start.position, from);
  to_dt(goal.position, to);
  out.polys.resize(max_path_polygons);
  int count = 0;
  dtStatus status =
      query->findPath(start.poly, goal.poly, from, to, &filter, out.polys.data(), &count, max_path_polygons);
  if (dtStatusFailed(status) || count == 0) {
    out.polys.clear();
    return out;
  }
  out.polys.resize(static_cast<size_t>(count));
  // Comparing the last polygon also catches a corridor cut off at max_path_polygons, which ends
  // before the goal.
  out.reaches_goal = out.polys.back() == goal.poly && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (out.reaches_goal) {
    out.end = goal.position;
    return out;
  }
  // The search stopped at the polygon nearest the goal; walk to the point of it nearest the goal.
  float closest[3];
  if (dtStatusFailed(query->closestPointOnPoly(out.polys.back(), to, closest, nullptr))) {
    out.polys.clear();
    return out;
  }
  out.end = from_dt(closest);
  return out;
}

std::vector<vec3> detour_mesh::corners(vec3 from, vec3 to, const dtPolyRef* polys, int count) const {
  std::vector<vec3> out;
  if (count <= 0) return out;
  float a[3], b[3];
  to_dt(from, a);
  to_dt(to, b);
  // The path turns at most once per shared edge: 3 polygons share 2 edges, so 2 turns plus both
  // ends make 4 points, within the 5 allowed.
  int capacity = count + 2;
  std::vector<float> points(static_cast<size_t>(capacity) * 3);
  int found = 0;
  if (dtStatusFailed(query->findStraightPath(a, b, polys, count, points.data(), nullptr, nullptr, &found, capacity)))
    return out;
  out.reserve(static_cast<size_t>(found));
  for (int i = 0; i < found; ++i) out.push_back(from_dt(&points[static_cast<size_t>(i) * 3]));
  return out;
}

}  // namespace vx::nav_detail
