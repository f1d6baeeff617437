// Renderers: what an object draws with (its materials, one per sub-mesh), whether it draws (the
// component's enabled flag) and how it takes part in shadows. Live renderers sit in the render registry.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/render/detail/live_list.h"
#include "engine/render/material.h"

namespace vx {

/// Draws its object with a list of materials. The materials are shared assets until `material()` is
/// asked for: from then on this renderer draws with its own copy of the first one, and changes to that
/// copy touch nothing else.
class renderer : public component {
  VX_COMPONENT(renderer)

 public:
  /// Whether the object throws shadows.
  bool cast_shadows = true;
  /// Whether shadows fall on the object.
  bool receive_shadows = true;

  /// The first material drawn with: this renderer's own copy once `material()` made one, else the shared
  /// asset; empty when there is none.
  asset_ref<vx::material> shared_material() const;
  /// Draws the first slot with `m`, shared; any own copy of that slot is let go.
  void set_shared_material(asset_ref<vx::material> m);
  /// Every slot, in sub-mesh order.
  const std::vector<asset_ref<vx::material>>& shared_materials() const { return materials_; }
  /// Replaces every slot; own copies are let go.
  void set_shared_materials(std::vector<asset_ref<vx::material>> m);

  /// This renderer's own copy of the first material, made on first use from the shared one (or blank
  /// when there is none), so changes stay local.
  vx::material& material();
  /// Own copies of every slot, made on first use like `material()`.
  std::vector<vx::material*> materials();

  /// Puts a texture (by name) on this renderer's own material.
  void set_texture(std::string texture_name) { material().texture = std::move(texture_name); }
  /// The main texture this renderer draws with; empty when it has no material.
  const std::string& texture() const;

  /// Joins the runtime's render registry.
  void on_enable() override;
  /// Leaves the runtime's render registry.
  void on_disable() override;

 private:
  friend class render_registry;
  /// The copy of slot `i` this renderer owns, made now if it is not drawing with one already.
  vx::material& own_copy(size_t i);

  std::vector<asset_ref<vx::material>> materials_;
  /// Own copies by slot; a slot draws with its copy while materials_[i] still points at it.
  std::vector<std::shared_ptr<vx::material>> own_;
  size_t registry_slot_ = render_detail::live_list<renderer>::absent;
};

/// A renderer whose mesh is deformed by a skeleton; to the game it is a renderer like any other.
class skinned_mesh_renderer : public renderer {
  VX_COMPONENT(skinned_mesh_renderer)
};

}  // namespace vx
