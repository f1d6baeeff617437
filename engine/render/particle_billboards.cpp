// Building the camera-facing particle quads.
#include "engine/render/particle_billboards.h"

#include <algorithm>

namespace vx {

void build_billboards(mesh& out, std::vector<billboard>& quads, const billboard_view& view,
                      const mat4& world_to_local) {
  // Depth along the view axis, not distance: quads all lie parallel to the view plane, so this orders them
  // exactly as they overlap on screen.
  std::sort(quads.begin(), quads.end(), [&](const billboard& a, const billboard& b) {
    return dot(a.centre - view.eye, view.forward) > dot(b.centre - view.eye, view.forward);
  });
  const size_t n = quads.size();
  out.vertices.resize(n * 4);
  out.normals.resize(n * 4);
  out.uvs.resize(n * 4);
  out.colors.resize(n * 4);
  out.indices.resize(n * 6);
  // The camera's axes carried into the object's space once, so each quad costs one point transform.
  const vec3 half_right = multiply_direction(world_to_local, view.right) * 0.5f;
  const vec3 half_up = multiply_direction(world_to_local, view.up) * 0.5f;
  // Up x right is the world's toward-the-camera; taken in local space it is the normal that the
  // renderer's normal matrix turns back into it, even under uneven scale.
  const vec3 facing = normalize(cross(half_up, half_right));
  static constexpr vec2 corner_uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (size_t q = 0; q < n; ++q) {
    const billboard& b = quads[q];
    const vec3 centre = multiply_point(world_to_local, b.centre);
    const vec3 r = half_right * b.size, u = half_up * b.size;
    // Bottom-left, top-left, top-right, bottom-right: clockwise as the camera sees it, the front-face rule.
    const vec3 corners[4] = {centre - r - u, centre - r + u, centre + r + u, centre + r - u};
    const size_t v = q * 4;
    for (size_t k = 0; k < 4; ++k) {
      out.vertices[v + k] = corners[k];
      out.normals[v + k] = facing;
      out.uvs[v + k] = corner_uv[k];
      out.colors[v + k] = b.colour;
    }
    const auto first = static_cast<uint32_t>(v);
    uint32_t* tri = &out.indices[q * 6];
    tri[0] = first;
    tri[1] = first + 1;
    tri[2] = first + 2;
    tri[3] = first;
    tri[4] = first + 2;
    tri[5] = first + 3;
  }
  out.recalculate_bounds();
  out.mark_changed();
}

}  // namespace vx
