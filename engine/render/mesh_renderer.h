// The renderer of an ordinary mesh: draws the mesh of its object's mesh_filter with its materials.
#pragma once
#include "engine/core/reflect.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace vx {

/// Draws the mesh of the mesh_filter on the same object; without one it draws nothing.
class mesh_renderer : public renderer {
  VX_COMPONENT(mesh_renderer)

 public:
  /// The mesh_filter it draws, or null.
  mesh_filter* filter() const;
};

}  // namespace vx
