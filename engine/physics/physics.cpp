/*
 * Forwards free functions to the physics_world service of the current runtime and keeps no state
 * of its own. Arguments pass through unchanged apart from their order, so syncing and checking are
 * left to the world and its scene.
 */
#include "engine/physics/physics.h"

#include "engine/core/runtime.h"

namespace vx::physics {
namespace {

// Looked up on each call and not cached, since a stored reference would go on pointing at a
// runtime that is no longer current.
physics_world& current_world() { return runtime::current().service<physics_world>(); }

}  // namespace

bool raycast(vec3 origin, vec3 direction, float max_distance, uint32_t layer_mask, raycast_hit& out,
             bool query_triggers) {
  return current_world().raycast(origin, direction, max_distance, layer_mask, out, query_triggers);
}

// Takes `out` earlier than the overload above so that distance and mask can have defaults.
bool raycast(vec3 origin, vec3 direction, raycast_hit& out, float max_distance, uint32_t layer_mask,
             bool query_triggers) {
  return current_world().raycast(origin, direction, max_distance, layer_mask, out, query_triggers);
}

bool raycast(vec3 origin, vec3 direction, float max_distance, uint32_t layer_mask, bool query_triggers) {
  // The world's raycast needs somewhere to write its hit; only the yes or no is kept.
  raycast_hit ignored;
  return current_world().raycast(origin, direction, max_distance, layer_mask, ignored, query_triggers);
}

std::vector<raycast_hit> raycast_all(vec3 origin, vec3 direction, float max_distance, uint32_t layer_mask,
                                     bool query_triggers) {
  return current_world().raycast_all(origin, direction, max_distance, layer_mask, query_triggers);
}

bool sphere_cast(vec3 origin, float radius, vec3 direction, raycast_hit& out, float max_distance, uint32_t layer_mask,
                 bool query_triggers) {
  return current_world().sphere_cast(origin, radius, direction, max_distance, layer_mask, out, query_triggers);
}

std::vector<collider*> overlap_sphere(vec3 center, float radius, uint32_t layer_mask, bool query_triggers) {
  return current_world().overlap_sphere(center, radius, layer_mask, query_triggers);
}

void ignore_layer_collision(int a, int b, bool ignore) { current_world().ignore_layer_collision(a, b, ignore); }

}  // namespace vx::physics
