// Registration of the mesh renderer.
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"

namespace vx {

void mesh_renderer::describe(type_builder<mesh_renderer>& t) { t.inherits<renderer>(); }

mesh_filter* mesh_renderer::filter() const { return object().get_component<mesh_filter>(); }

VX_REGISTER_COMPONENT(mesh_renderer)

}  // namespace vx
