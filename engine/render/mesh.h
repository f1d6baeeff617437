// Triangle meshes: vertex positions, normals and texture coordinates, triangles and local bounds, plus the
// built-in shapes sized like the mainstream engine's. Files: content/meshes/<key>.json ("mesh:<key>").
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/math/vec.h"
#include "engine/math/bounds.h"

namespace vx {

/// The built-in shapes, in the mainstream engine's order.
enum class primitive_kind { sphere, capsule, cylinder, cube, plane, quad };

/// The shape named "sphere", "capsule", "cylinder", "cube", "plane" or "quad"; empty for any other name.
std::optional<primitive_kind> primitive_from_name(std::string_view name);
/// The name of a shape, as primitive_from_name reads it.
std::string_view primitive_name(primitive_kind kind);

/// Geometry in the object's local space. Front faces wind clockwise seen from the side they face.
class mesh : public asset {
 public:
  /// References to meshes read "mesh:<key>"; "mesh:primitive/<name>" is a built-in shape.
  static constexpr const char* asset_kind = "mesh";

  std::vector<vec3> vertices;
  /// One unit normal per vertex, or none.
  std::vector<vec3> normals;
  /// One texture coordinate per vertex, or none.
  std::vector<vec2> uvs;
  /// Three vertex indices per triangle.
  std::vector<uint32_t> indices;
  /// The box around the vertices, in local space; recalculate_bounds() after changing them.
  vx::bounds bounds;

  /// The shared built-in shape: cube 1 on a side, sphere 1 across, capsule and cylinder 2 high and 1
  /// across (standing on y), plane 10 x 10 facing up (+y), quad 1 x 1 facing -z. Made once per process.
  static asset_ref<mesh> primitive(primitive_kind kind);

  size_t triangle_count() const { return indices.size() / 3; }
  /// Fits `bounds` to the vertices (an empty mesh gets a zero box at the origin).
  void recalculate_bounds();
  /// Area-weighted normals from the triangles, each pointing out of the front faces.
  void recalculate_normals();
  /// What makes the mesh unusable (mismatched array sizes, indices out of range, half triangles), or empty.
  std::string problem() const;
};

}  // namespace vx
