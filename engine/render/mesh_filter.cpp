// The mesh filter's choice between a mesh asset and a built-in shape.
#include "engine/render/mesh_filter.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace vx {

// Picks the mesh an object draws, with an assigned asset winning over a shape name. mesh() looks
// the name up again on each call, so a changed name takes effect without waking again, and
// bounds() goes through the same choice.
void mesh_filter::describe(type_builder<mesh_filter>& t) {
  t.field<&mesh_filter::primitive>("primitive").field<&mesh_filter::shared_mesh>("mesh");
}

asset_ref<vx::mesh> mesh_filter::mesh() const {
  if (shared_mesh || primitive.empty()) return shared_mesh;
  auto kind = primitive_from_name(primitive);
  return kind ? vx::mesh::primitive(*kind) : asset_ref<vx::mesh>();
}

vx::bounds mesh_filter::bounds() const {
  asset_ref<vx::mesh> m = mesh();
  return m ? m->bounds : vx::bounds{};
}

// Stays silent when an asset is set, because the name is then unused.
void mesh_filter::awake() {
  if (!shared_mesh && !primitive.empty() && !primitive_from_name(primitive))
    log_error("mesh_filter on \"" + object().name() + "\": primitive \"" + primitive +
              "\" names no shape (cube, sphere, capsule, cylinder, plane or quad); it draws nothing");
}

VX_REGISTER_COMPONENT(mesh_filter)

}  // namespace vx
