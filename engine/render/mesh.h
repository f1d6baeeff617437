// Triangle meshes: vertex positions, normals, texture coordinates and colours, triangles and local bounds, plus the
// built-in shapes sized like the mainstream engine's. Files: content/meshes/<key>.json ("mesh:<key>").
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/math/bounds.h"
#include "engine/math/vec.h"

namespace vx {

/// The built-in shapes, in the mainstream engine's order.
enum class primitive_kind { sphere, capsule, cylinder, cube, plane, quad };

/// How finely a built-in round shape (sphere, capsule, cylinder) is cut; the renderer draws coarser cuts
/// of shapes that cover few pixels. Flat shapes look the same at every level.
enum class primitive_detail { full, medium, low };

/// The detail a round shape needs when its bounding sphere is `pixels_across` pixels wide on screen.
primitive_detail primitive_detail_for(float pixels_across);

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
  /// One colour per vertex, multiplied into the material's colour, or none (white).
  std::vector<vx::color> colors;
  /// Three vertex indices per triangle.
  std::vector<uint32_t> indices;
  /// The box around the vertices, in local space; recalculate_bounds() after changing them (the renderer
  /// leaves out meshes whose box is out of view).
  vx::bounds bounds;

  /// The shared built-in shape: cube 1 on a side, sphere 1 across, capsule and cylinder 2 high and 1
  /// across (standing on y), plane 10 x 10 facing up (+y), quad 1 x 1 facing -z; round ones cut as finely
  /// as `detail` says. Made once per process.
  static asset_ref<mesh> primitive(primitive_kind kind, primitive_detail detail = primitive_detail::full);

  size_t triangle_count() const { return indices.size() / 3; }
  /// Fits `bounds` to the vertices (an empty mesh gets a zero box at the origin).
  void recalculate_bounds();
  /// Area-weighted normals from the triangles, each pointing out of the front faces.
  void recalculate_normals();
  /// What makes the mesh unusable (mismatched array sizes, indices out of range, half triangles), or empty.
  std::string problem() const;

  /// Bumped by mark_changed(); the render backend uploads the mesh again when it moved.
  uint32_t revision() const { return revision_; }
  /// Call after changing the arrays of a mesh that is already drawn (generated meshes rebuilt each frame).
  void mark_changed() { ++revision_; }

 private:
  uint32_t revision_ = 0;
};

}  // namespace vx
