/*
 * At start, strips shadows and mesh colliders from the scene in two passes, first through the mesh
 * renderers and then through the colliders themselves.
 */
#include "game/mission/env_component_toner.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void env_component_toner::describe(vx::type_builder<env_component_toner>&) {}

void env_component_toner::start() {
  for (vx::mesh_renderer* r : world().find_objects_of_type<vx::mesh_renderer>()) {
    r->cast_shadows = false;
    r->receive_shadows = false;
    if (auto* mc = r->object().get_component<vx::mesh_collider>()) world().destroy(*mc);
  }
  // Catches mesh colliders on objects without a mesh renderer, which the loop above never visits.
  for (vx::mesh_collider* mc : world().find_objects_of_type<vx::mesh_collider>()) world().destroy(*mc);
}

VX_REGISTER_COMPONENT(env_component_toner)

}  // namespace game
