// The Bullet world behind physics_world: which collider and body lives where, keeping Bullet and the
// transforms in step, the queries, and the layer collision matrix.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vec.h"
#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/entries.h"
#include "engine/physics/raycast_hit.h"

namespace vx {
class collider;
class rigid_body;
class game_object;
class transform;
}  // namespace vx

namespace vx::physics_detail {

/// What a controller's sweep ran into.
struct sweep_result {
  float fraction = 1;
  vec3 normal;
  vec3 point;
};

/// Fingerprint of a transform and its ancestors up to (not including) `stop`: it changes whenever any of
/// their local poses does, so an unchanged fingerprint means an unchanged world pose.
uint64_t pose_key(const vx::transform& t, const vx::transform* stop = nullptr);

class physics_scene {
 public:
  physics_scene();
  ~physics_scene();
  physics_scene(const physics_scene&) = delete;
  physics_scene& operator=(const physics_scene&) = delete;

  // ---- membership, called by the components as they are enabled and disabled
  void add_collider(collider& c);
  void remove_collider(collider& c);
  /// Rebuilds a collider's shape and role after its fields changed.
  void refresh_collider(collider& c);
  void add_body(rigid_body& b);
  void remove_body(rigid_body& b);
  /// Takes out whatever of the object is still in the world.
  void object_destroyed(game_object& o);

  // ---- simulation
  /// Sync from transforms, one Bullet step, write back, then contact call-ins.
  void step(float dt);
  /// Brings colliders and bodies to their transforms where code moved them.
  void sync_from_transforms();

  vec3 gravity() const;
  void set_gravity(vec3 g);
  bool layers_collide(int a, int b) const;
  void set_layers_collide(int a, int b, bool collide);

  // ---- queries (scene_queries.cpp)
  bool raycast(vec3 origin, vec3 direction, float max_distance, uint32_t mask, bool triggers, raycast_hit& out) const;
  void raycast_all(vec3 origin, vec3 direction, float max_distance, uint32_t mask, bool triggers,
                   std::vector<raycast_hit>& out) const;
  bool sphere_cast(vec3 origin, float radius, vec3 direction, float max_distance, uint32_t mask, bool triggers,
                   raycast_hit& out) const;
  void overlap_sphere(vec3 center, float radius, uint32_t mask, bool triggers, std::vector<collider*>& out) const;
  /// Sweeps a controller's capsule from its current pose by `motion`, against solid colliders its layer
  /// collides with; hits on surfaces it moves away from are ignored.
  bool sweep_controller(const collider_entry& e, vec3 motion, sweep_result& out) const;
  /// Puts a controller's capsule centre at `centre`.
  void place_controller(collider_entry& e, vec3 centre);
  /// A controller's capsule centre as Bullet holds it.
  vec3 controller_centre(const collider_entry& e) const;

  vx::bounds bounds_of(const collider_entry& e) const;
  /// The collider behind a collision object (and compound child index), or null.
  collider_entry* resolve(const btCollisionObject* o, int child) const;
  size_t collider_count() const { return colliders_.size(); }
  /// Whether layer a's objects collide with layer b's (for entries: their objects' layers).
  bool entries_collide(const collider_entry& a, const collider_entry& b) const;

 private:
  /// The in-world rigid body on the collider's object or its nearest ancestor that has one.
  body_entry* nearest_body(const collider& c) const;
  void attach(collider_entry& e);
  void detach(collider_entry& e);
  void attach_static(collider_entry& e);
  void attach_controller(collider_entry& e);
  void attach_to_body(collider_entry& e, body_entry& be);
  void free_entry(collider_entry& e);
  void build_shape(collider_entry& e);
  btTransform world_pose(const collider_entry& e) const;
  btTransform local_to_body(const collider_entry& e, const body_entry& be) const;
  void add_standalone(collider_entry& e, int flags);
  void remove_standalone(collider_entry& e);
  void repose_standalone(collider_entry& e);

  void rebuild_body(body_entry& be);
  void apply_settings(body_entry& be);
  void update_damping(body_entry& be, float dt);
  void place_body(body_entry& be);
  void follow_body(body_entry& be);
  void sync_body(body_entry& be);
  void write_back(body_entry& be);
  void free_body(body_entry& be);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> pair_filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<collider_entry>> colliders_;
  std::vector<std::unique_ptr<body_entry>> bodies_;
  /// Static shapes, checked for code moves with one fingerprint compare each.
  std::vector<collider_entry*> statics_;
  std::vector<collider_entry*> controllers_;
  /// Bit b of row a: layer a collides with layer b.
  uint32_t collides_[32];
  contact_tracker contacts_;
};

}  // namespace vx::physics_detail
