// Camera-facing quads for particles: one square per particle, turned to the camera, sorted farthest
// first so see-through particles blend in the right order, written into a mesh in its object's space.
#pragma once
#include <vector>

#include "engine/math/mat4.h"
#include "engine/math/vec.h"
#include "engine/render/mesh.h"

namespace vx {

/// The camera the quads face: its world position and its right, up and forward axes.
struct billboard_view {
  vec3 eye;
  vec3 right{1, 0, 0};
  vec3 up{0, 1, 0};
  vec3 forward{0, 0, 1};
};

/// One quad to draw: its world centre, its width (= height) and its colour.
struct billboard {
  vec3 centre;
  float size = 1;
  vx::color colour = vx::color::white();
};

/// Rewrites `out` with 4 vertices (with normals, uvs and colours) and 6 indices per quad, farthest from
/// the view first, each square facing the camera and winding clockwise as seen from it. Vertices go
/// through `world_to_local` into the space of the object that draws the mesh. `quads` is sorted in
/// place; the mesh keeps its storage between calls, so a rebuild every frame does not allocate.
void build_billboards(mesh& out, std::vector<billboard>& quads, const billboard_view& view, const mat4& world_to_local);

}  // namespace vx
