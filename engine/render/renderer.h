// Renderers: what an object draws with (its material), whether it draws (the component's enabled flag)
// and how it takes part in shadows. The mesh and the drawing come with the render backend.
#pragma once
#include <optional>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/render/material.h"

namespace vx {

/// Draws its object's mesh with a material.
class renderer : public component {
  VX_COMPONENT(renderer)

 public:
  /// The material shared with every renderer that uses the same asset.
  asset_ref<vx::material> shared_material;
  /// Whether the object throws shadows.
  bool cast_shadows = true;
  /// Whether shadows fall on the object.
  bool receive_shadows = true;

  /// This renderer's own material, copied from the shared one on first use, so changes stay local.
  vx::material& material();
  /// Puts a texture (by name) on this renderer's own material.
  void set_texture(std::string texture_name) { material().texture = std::move(texture_name); }
  /// The main texture this renderer draws with.
  const std::string& texture() { return material().texture; }

 private:
  std::optional<vx::material> own_;
};

/// A renderer whose mesh is deformed by a skeleton; to the game it is a renderer like any other.
class skinned_mesh_renderer : public renderer {
  VX_COMPONENT(skinned_mesh_renderer)
};

}  // namespace vx
