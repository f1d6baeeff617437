#include "engine/render/renderer.h"

namespace vx {

void renderer::describe(type_builder<renderer>& t) {
  t.field<&renderer::shared_material>("material")
      .field<&renderer::cast_shadows>("cast_shadows")
      .field<&renderer::receive_shadows>("receive_shadows");
}

vx::material& renderer::material() {
  if (!own_) {
    own_.emplace(shared_material ? *shared_material : vx::material{});
    own_->key.clear();  // an instance is no longer the asset it came from
  }
  return *own_;
}

void skinned_mesh_renderer::describe(type_builder<skinned_mesh_renderer>& t) { t.inherits<renderer>(); }

VX_REGISTER_COMPONENT(renderer)
VX_REGISTER_COMPONENT(skinned_mesh_renderer)

}  // namespace vx
