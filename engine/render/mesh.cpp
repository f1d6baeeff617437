// Mesh bookkeeping: shape names, bounds, normals from faces, and the checks a loaded mesh must pass.
#include "engine/render/mesh.h"

#include <algorithm>
#include <array>

namespace vx {
namespace {

// Translates shape names to and from primitive_kind, fits a mesh's box and normals to its arrays,
// and checks that those arrays agree. Both name lookups cast between a position in this table and
// an enum value, so its order must match the enum: "cube" sits at 3, the value of
// primitive_kind::cube. The mesh methods read the arrays as they are at the call, so they must run
// again after an edit.
constexpr std::array<std::string_view, 6> names = {"sphere", "capsule", "cylinder", "cube", "plane", "quad"};

}  // namespace

std::optional<primitive_kind> primitive_from_name(std::string_view name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<primitive_kind>(i);
  return std::nullopt;
}

std::string_view primitive_name(primitive_kind kind) { return names[static_cast<size_t>(kind)]; }

void mesh::recalculate_bounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  // Starting from the first vertex instead of zero keeps the origin out of a box that doesn't
  // reach it: x values 2 and 5 give 2 to 5.
  vec3 lo = vertices.front(), hi = lo;
  for (vec3 v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds = {lo, hi};
}

void mesh::recalculate_normals() {
  normals.assign(vertices.size(), vec3{});
  // Testing t + 2 skips an incomplete last triangle, so 7 indices give two faces.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Unnormalized, the cross product weighs each face by its area; clockwise winding makes it face out.
    const vec3 face = cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  // Scaling waits until the sums are complete; doing it per face would lose the area weights.
  for (vec3& n : normals) n = normalize(n);
}

// Returns the first mismatch found; empty normals, uvs or colours pass because they are optional.
std::string mesh::problem() const {
  const std::string count = std::to_string(vertices.size());
  if (!normals.empty() && normals.size() != vertices.size())
    return "has " + std::to_string(normals.size()) + " normals for " + count + " vertices";
  if (!uvs.empty() && uvs.size() != vertices.size())
    return "has " + std::to_string(uvs.size()) + " uvs for " + count + " vertices";
  if (!colors.empty() && colors.size() != vertices.size())
    return "has " + std::to_string(colors.size()) + " colors for " + count + " vertices";
  if (indices.size() % 3 != 0)
    return "has " + std::to_string(indices.size()) + " triangle indices, which is not a multiple of 3";
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= vertices.size())
      return "triangle index " + std::to_string(i) + " is " + std::to_string(indices[i]) +
             ", not below the vertex count " + count;
  return {};
}

}  // namespace vx
