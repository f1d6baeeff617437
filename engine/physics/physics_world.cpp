/*
 * Puts the public physics service in front of physics_scene, which holds the simulation. Queries
 * first run sync_before_query() and then hand over to the scene, layer calls check both numbers
 * before they touch the collision matrix, and the remaining calls go straight through.
 */
#include "engine/physics/physics_world.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/detail/physics_scene.h"

namespace vx {
namespace {

bool check_layer(int layer, const char* where) {
  if (layers::valid(layer)) return true;
  layers::report_bad_layer(layer, where);
  return false;
}

}  // namespace

physics_world::physics_world(runtime&) : scene_(std::make_unique<physics_detail::physics_scene>()) {}

// Defined here because the header only declares physics_scene, and unique_ptr needs the full type
// to delete it.
physics_world::~physics_world() = default;

vec3 physics_world::gravity() const { return scene_->gravity(); }

void physics_world::set_gravity(vec3 g) { scene_->set_gravity(g); }

void physics_world::ignore_layer_collision(int a, int b, bool ignore) {
  // A bad layer leaves the matrix unchanged. The check stops at the first bad number, so one call
  // logs one report at most.
  if (!check_layer(a, "ignore_layer_collision") || !check_layer(b, "ignore_layer_collision")) return;
  // The scene stores whether layers collide, the opposite of `ignore`, hence the negation here and
  // in layer_collision_ignored().
  scene_->set_layers_collide(a, b, !ignore);
}

bool physics_world::layer_collision_ignored(int a, int b) const {
  // A bad layer is answered with false, meaning not ignored.
  if (!check_layer(a, "layer_collision_ignored") || !check_layer(b, "layer_collision_ignored")) return false;
  return !scene_->layers_collide(a, b);
}

// Off by default, so queries then see colliders where the last step or sync left them.
void physics_world::sync_before_query() const {
  if (auto_sync_) scene_->sync_from_transforms();
}

bool physics_world::raycast(vec3 origin, vec3 direction, float max_distance, uint32_t layer_mask, raycast_hit& out,
                            bool query_triggers) const {
  sync_before_query();
  // The scene takes the trigger flag before `out`, the reverse of this method's order.
  return scene_->raycast(origin, direction, max_distance, layer_mask, query_triggers, out);
}

std::vector<raycast_hit> physics_world::raycast_all(vec3 origin, vec3 direction, float max_distance,
                                                    uint32_t layer_mask, bool query_triggers) const {
  sync_before_query();
  std::vector<raycast_hit> hits;
  scene_->raycast_all(origin, direction, max_distance, layer_mask, query_triggers, hits);
  return hits;
}

bool physics_world::sphere_cast(vec3 origin, float radius, vec3 direction, float max_distance, uint32_t layer_mask,
                                raycast_hit& out, bool query_triggers) const {
  sync_before_query();
  return scene_->sphere_cast(origin, radius, direction, max_distance, layer_mask, query_triggers, out);
}

std::vector<collider*> physics_world::overlap_sphere(vec3 center, float radius, uint32_t layer_mask,
                                                     bool query_triggers) const {
  sync_before_query();
  std::vector<collider*> found;
  scene_->overlap_sphere(center, radius, layer_mask, query_triggers, found);
  return found;
}

void physics_world::sync_transforms() { scene_->sync_from_transforms(); }

size_t physics_world::collider_count() const { return scene_->collider_count(); }

void physics_world::fixed_step(float dt) { scene_->step(dt); }

void physics_world::object_destroyed(game_object& o) { scene_->object_destroyed(o); }

}  // namespace vx
