// The per-instance half of the lit shader's input: what one drawn object adds to its mesh's vertices,
// and where each piece sits among the vertex attributes.
#pragma once
#include <cstddef>

namespace vx::gl_detail {

/// Vertex attribute locations of the lit shader; the mesh cache and the renderer both lay them out.
namespace attribute {
inline constexpr unsigned position = 0, normal = 1, uv = 2, colour = 3;
/// A mat4 takes four locations, a mat3 three.
inline constexpr unsigned model = 4, normal_matrix = 8, instance_colour = 11, uv_transform = 12;
}  // namespace attribute

/// One drawn object, as the instance buffer holds it (tightly packed floats).
struct instance {
  float model[16];         // object to world, column major
  float normal_matrix[9];  // inverse transpose of the model's 3x3, column major
  float colour[4];         // material colour (multiplied with vertex colour and texture)
  float uv_transform[4];   // texture scale x, y then offset x, y
};
static_assert(sizeof(instance) == 33 * sizeof(float), "instance data must be tightly packed floats");

/// Turns on the per-instance attributes of the bound vertex array (once, when it is made).
void enable_instance_attributes();
/// Points the bound vertex array's per-instance attributes at the bound array buffer, starting
/// `first` instances in (GL 3.3 and GLES 3.0 have no base instance, so each batch re-points them).
void point_instance_attributes(size_t first);

}  // namespace vx::gl_detail
