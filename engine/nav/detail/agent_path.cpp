/*
 * Tracks one agent on the nav mesh through a Detour path corridor, with two flags for being placed
 * and for having a walk. A successful place comes first, then plan turns a goal into the polygon
 * corridor that next_corners, move_to and shortcut work on. The mesh is handed in by the caller
 * and not kept here.
 */
#include "engine/nav/detail/agent_path.h"

namespace vx::nav_detail {

// Sized to the longest corridor find_corridor can return, so setCorridor in plan has room for it.
agent_path::agent_path() { corridor_.init(max_path_polygons); }

bool agent_path::place(detour_mesh& mesh, vec3 position) {
  walking_ = false;
  mesh_point at = mesh.nearest(position);
  placed_ = static_cast<bool>(at);
  if (!placed_) return false;
  float p[3];
  to_dt(at.position, p);
  corridor_.reset(at.poly, p);
  return true;
}

void agent_path::lift() {
  placed_ = false;
  walking_ = false;
}

bool agent_path::plan(detour_mesh& mesh, vec3 goal) {
  if (!placed_) return false;
  // The corridor's first polygon follows the agent as move_to runs, so planning needs no new
  // search for the start.
  mesh_point start{corridor_.getFirstPoly(), position()};
  corridor walk = mesh.find_corridor(start, mesh.nearest(goal));
  // Returning here leaves an earlier walk and its flag as they were.
  if (walk.polys.empty()) return false;
  float target[3];
  to_dt(walk.end, target);
  corridor_.setCorridor(target, walk.polys.data(), static_cast<int>(walk.polys.size()));
  walking_ = true;
  return true;
}

void agent_path::clear_walk() {
  walking_ = false;
  // The reset also makes the target the agent's own position, so end() no longer reports the old
  // goal.
  if (placed_) corridor_.reset(corridor_.getFirstPoly(), corridor_.getPos());
}

corner_list agent_path::next_corners(detour_mesh& mesh) {
  corner_list out;
  if (!walking_) return out;
  float verts[corner_list::capacity * 3];
  unsigned char flags[corner_list::capacity];
  dtPolyRef polys[corner_list::capacity];
  out.count = corridor_.findCorners(verts, flags, polys, corner_list::capacity, mesh.query.get(), &mesh.filter);
  for (int i = 0; i < out.count; ++i) out.points[i] = from_dt(&verts[i * 3]);
  // With more than four corners left, the last one returned lacks the end flag and ends stays
  // false.
  out.ends = out.count > 0 && (flags[out.count - 1] & DT_STRAIGHTPATH_END);
  return out;
}

vec3 agent_path::move_to(detour_mesh& mesh, vec3 target) {
  float p[3];
  to_dt(target, p);
  corridor_.movePosition(p, mesh.query.get(), &mesh.filter);
  return position();
}

void agent_path::shortcut(detour_mesh& mesh, vec3 next, float range) {
  float p[3];
  to_dt(next, p);
  corridor_.optimizePathVisibility(p, range, mesh.query.get(), &mesh.filter);
}

std::vector<vec3> agent_path::corners(const detour_mesh& mesh) const {
  if (!walking_) return {};
  return mesh.corners(position(), end(), corridor_.getPath(), corridor_.getPathCount());
}

float agent_path::remaining_distance(const detour_mesh& mesh) const {
  std::vector<vec3> points = corners(mesh);
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += distance(points[i - 1], points[i]);
  return total;
}

}  // namespace vx::nav_detail
