// The static level geometry a nav mesh is built from: world-space triangles, each marked with how the
// agent may treat it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/math/vec.h"

namespace vx {

/// How the build treats a triangle.
enum class nav_area : uint8_t {
  /// Ground where the face is no steeper than the max slope, obstacle elsewhere.
  by_slope,
  /// Ground whatever its slope, up to the steepest the voxel grid can walk (see nav_build_settings::cell_size).
  walkable,
  /// Never walked on; the mesh keeps the agent radius away from it.
  obstacle,
};

/// A triangle soup in world space. A triangle's front is the side cross(b - a, c - a) points to.
class nav_geometry {
 public:
  /// Adds one triangle; throws std::invalid_argument for a non-finite corner.
  void add_triangle(vec3 a, vec3 b, vec3 c, nav_area area = nav_area::by_slope);
  /// Adds the six faces of a box of `size` around `center` in the space `local_to_world` maps from,
  /// facing outwards; throws std::invalid_argument for a non-finite size, centre or matrix.
  void add_box(const mat4& local_to_world, vec3 center, vec3 size, nav_area area = nav_area::by_slope);

  /// Corner coordinates, x y z per vertex.
  const std::vector<float>& vertices() const { return vertices_; }
  /// Three vertex indices per triangle.
  const std::vector<int>& triangles() const { return triangles_; }
  /// One area per triangle.
  const std::vector<nav_area>& areas() const { return areas_; }
  size_t triangle_count() const { return areas_.size(); }
  bool empty() const { return areas_.empty(); }
  void clear();

 private:
  int add_vertex(vec3 p);

  std::vector<float> vertices_;
  std::vector<int> triangles_;
  std::vector<nav_area> areas_;
};

}  // namespace vx
