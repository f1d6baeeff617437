// Shortcuts for game code: the physics queries of the current runtime, without fetching the service.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"

namespace vx {

/// Game-code shortcuts on the current runtime's physics world.
namespace physics {

/// physics_world::raycast on the current runtime.
bool raycast(vec3 origin, vec3 direction, float max_distance, uint32_t layer_mask, raycast_hit& out,
             bool query_triggers = true);
/// The same with the usual defaults: any distance, the default mask.
bool raycast(vec3 origin, vec3 direction, raycast_hit& out, float max_distance = physics_world::max_ray_distance,
             uint32_t layer_mask = layers::default_raycast, bool query_triggers = true);
/// Whether the ray hits anything.
bool raycast(vec3 origin, vec3 direction, float max_distance = physics_world::max_ray_distance,
             uint32_t layer_mask = layers::default_raycast, bool query_triggers = true);
/// physics_world::raycast_all on the current runtime.
std::vector<raycast_hit> raycast_all(vec3 origin, vec3 direction, float max_distance = physics_world::max_ray_distance,
                                     uint32_t layer_mask = layers::default_raycast, bool query_triggers = true);
/// physics_world::sphere_cast on the current runtime.
bool sphere_cast(vec3 origin, float radius, vec3 direction, raycast_hit& out,
                 float max_distance = physics_world::max_ray_distance, uint32_t layer_mask = layers::default_raycast,
                 bool query_triggers = true);
/// physics_world::overlap_sphere on the current runtime.
std::vector<collider*> overlap_sphere(vec3 center, float radius, uint32_t layer_mask = layers::all_layers,
                                      bool query_triggers = true);
/// physics_world::ignore_layer_collision on the current runtime.
void ignore_layer_collision(int a, int b, bool ignore = true);

}  // namespace physics

}  // namespace vx
