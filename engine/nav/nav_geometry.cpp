/*
 * Collects level geometry into three parallel arrays: coordinates, vertex indices and one area per
 * triangle. Both add functions check their input before appending, so a rejected call leaves the
 * arrays as they were. Triangle order carries the facing, which is why boxes are wound outwards
 * even under a mirroring matrix.
 */
#include "engine/nav/nav_geometry.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vx {
namespace {

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void require_finite(vec3 v, const char* what) {
  if (!finite(v))
    throw std::invalid_argument(std::string("nav_geometry::") + what + " is not finite (NaN or infinity)");
}

// Covers only the upper 3x3 part, since translation cannot mirror. Its sign is what add_box needs.
float determinant3(const mat4& m) {
  return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
         m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

/// Corner index of a unit-box corner with coordinates of sign -1 or +1.
int corner(int sx, int sy, int sz) { return (sx > 0 ? 1 : 0) | (sy > 0 ? 2 : 0) | (sz > 0 ? 4 : 0); }

}  // namespace

// Three floats make a vertex, so the first one added gets index 0.
int nav_geometry::add_vertex(vec3 p) {
  vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
  return static_cast<int>(vertices_.size() / 3 - 1);
}

void nav_geometry::add_triangle(vec3 a, vec3 b, vec3 c, nav_area area) {
  require_finite(a, "add_triangle corner a");
  require_finite(b, "add_triangle corner b");
  require_finite(c, "add_triangle corner c");
  // Each triangle gets three vertices of its own, even where it shares corners with others.
  int first = add_vertex(a);
  add_vertex(b);
  add_vertex(c);
  triangles_.insert(triangles_.end(), {first, first + 1, first + 2});
  areas_.push_back(area);
}

void nav_geometry::add_box(const mat4& local_to_world, vec3 center, vec3 size, nav_area area) {
  require_finite(center, "add_box center");
  require_finite(size, "add_box size");
  for (float e : local_to_world.m)
    if (!std::isfinite(e)) throw std::invalid_argument("nav_geometry::add_box matrix is not finite (NaN or infinity)");
  // A negative size gives the same box as a positive one; left signed, it would swap corners and
  // could turn faces inwards.
  vec3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  int base = static_cast<int>(vertices_.size() / 3);
  // Bits 0, 1 and 2 of i pick the x, y and z side, the same numbering corner() uses to find these
  // vertices again.
  for (int i = 0; i < 8; ++i) {
    vec3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    add_vertex(multiply_point(local_to_world, center + local));
  }
  // Each face as a normal axis n and tangents u, v with cross(u, v) = n, so a, b, c below face outwards.
  static constexpr std::array<std::array<int, 9>, 6> faces{{
      {1, 0, 0, 0, 1, 0, 0, 0, 1},
      {-1, 0, 0, 0, 0, 1, 0, 1, 0},
      {0, 1, 0, 0, 0, 1, 1, 0, 0},
      {0, -1, 0, 1, 0, 0, 0, 0, 1},
      {0, 0, 1, 1, 0, 0, 0, 1, 0},
      {0, 0, -1, 0, 1, 0, 1, 0, 0},
  }};
  // A mirroring matrix turns every face inside out; swapping two corners turns them back.
  bool mirrored = determinant3(local_to_world) < 0;
  for (const auto& f : faces) {
    auto at = [&](int su, int sv) {
      int s[3];
      // The normal fixes one coordinate and the tangents fill the other two. For the +x face,
      // at(-1, -1) is (1, -1, -1), corner 1, and the whole quad is 1, 3, 7, 5.
      for (int k = 0; k < 3; ++k) s[k] = f[k] != 0 ? f[k] : (f[3 + k] * su + f[6 + k] * sv);
      return base + corner(s[0], s[1], s[2]);
    };
    int quad[4] = {at(-1, -1), at(1, -1), at(1, 1), at(-1, 1)};
    // The +x face becomes 1, 5, 7, 3: the same quad, wound the other way.
    if (mirrored) std::swap(quad[1], quad[3]);
    triangles_.insert(triangles_.end(), {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]});
    areas_.insert(areas_.end(), {area, area});
  }
}

void nav_geometry::clear() {
  vertices_.clear();
  triangles_.clear();
  areas_.clear();
}

}  // namespace vx
