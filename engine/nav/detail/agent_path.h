// An agent's place on the mesh and the corridor of polygons it walks along (Detour's path corridor).
// Internal to engine/nav.
#pragma once
#include <DetourPathCorridor.h>

#include "engine/nav/detail/detour_mesh.h"

namespace vx::nav_detail {

/// The next few corners of a walk.
struct corner_list {
  static constexpr int capacity = 4;
  vec3 points[capacity];
  int count = 0;
  /// The last point is the end of the walk.
  bool ends = false;
};

class agent_path {
 public:
  agent_path();

  /// Puts the agent on the mesh point nearest `position`, dropping any walk; false when the mesh is too far.
  bool place(detour_mesh& mesh, vec3 position);
  /// Takes the agent off the mesh (it was disabled or the mesh went away).
  void lift();
  bool placed() const { return placed_; }
  /// Where the agent stands on the mesh.
  vec3 position() const { return from_dt(corridor_.getPos()); }

  /// Plans a walk to `goal`, or to the reachable point nearest it; false when the goal is off the mesh.
  bool plan(detour_mesh& mesh, vec3 goal);
  bool has_walk() const { return walking_; }
  /// Drops the walk and keeps the agent where it is.
  void clear_walk();
  /// Where the walk ends.
  vec3 end() const { return from_dt(corridor_.getTarget()); }

  /// The next corners from where the agent stands; none once it stands at the end.
  corner_list next_corners(detour_mesh& mesh);
  /// Moves towards `target` along the surface (sliding along edges) and returns where the agent ends up.
  vec3 move_to(detour_mesh& mesh, vec3 target);
  /// Looks for a shortcut towards `next` within `range` and takes it into the corridor.
  void shortcut(detour_mesh& mesh, vec3 next, float range);
  /// Corners of the rest of the walk from where the agent stands, both ends included.
  std::vector<vec3> corners(const detour_mesh& mesh) const;
  /// Length of the rest of the walk.
  float remaining_distance(const detour_mesh& mesh) const;

 private:
  dtPathCorridor corridor_;
  bool placed_ = false;
  bool walking_ = false;
};

}  // namespace vx::nav_detail
