// The physics service of one runtime: gravity, the layer collision matrix, one simulation step per fixed
// step, contact call-ins, and ray, sphere and overlap queries. Bullet does the work behind it.
//
// Contacts: after each step the components of both objects (and of the rigid body's object when the
// collider sits on a child of it) get on_trigger_enter / on_trigger_exit / on_collision_enter, all at one
// point right after the step. Trigger call-ins need one side to move: a rigid body (dynamic or kinematic)
// or a character controller; two static colliders never report each other. Collision call-ins need one
// dynamic body and no trigger. A trigger pair also exits when either collider leaves the world (disabled,
// deactivated or destroyed); that exit is delivered at once, while both colliders still exist. Call-ins
// also reach disabled components of active objects, as messages do.
//
// Queries see the world as it was after the last step (or sync_transforms()): moving an object by code
// moves its collider at the next step, unless auto_sync_transforms is on.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/math/vec.h"
#include "engine/physics/layers.h"
#include "engine/physics/raycast_hit.h"

namespace vx {

class collider;
class rigid_body;
class character_controller;
namespace physics_detail {
class physics_scene;
}

/// The world's physics; reach it with `world().service<physics_world>()`.
class physics_world final : public runtime_system {
 public:
  /// Longest ray the world casts; longer (or infinite) distances are cut to it.
  static constexpr float max_ray_distance = 100000.0f;

  explicit physics_world(runtime& world);
  ~physics_world() override;
  physics_world(const physics_world&) = delete;
  physics_world& operator=(const physics_world&) = delete;

  /// Gravity for every body that uses it; (0, -9.81, 0) to start with.
  vec3 gravity() const;
  void set_gravity(vec3 g);

  /// Makes layers a and b pass through each other (or collide again with ignore = false). Queries are not
  /// affected; they use their own mask.
  void ignore_layer_collision(int a, int b, bool ignore = true);
  /// Whether layers a and b pass through each other.
  bool layer_collision_ignored(int a, int b) const;

  /// The nearest hit along the ray within max_distance on the layers in layer_mask; triggers count when
  /// query_triggers is set. A ray starting inside a collider does not hit that collider.
  bool raycast(vec3 origin, vec3 direction, float max_distance, uint32_t layer_mask, raycast_hit& out,
               bool query_triggers = true) const;
  /// Every hit along the ray, nearest first.
  std::vector<raycast_hit> raycast_all(vec3 origin, vec3 direction, float max_distance = max_ray_distance,
                                       uint32_t layer_mask = layers::default_raycast, bool query_triggers = true) const;
  /// The nearest hit of a sphere of `radius` swept from origin along direction.
  bool sphere_cast(vec3 origin, float radius, vec3 direction, float max_distance, uint32_t layer_mask, raycast_hit& out,
                   bool query_triggers = true) const;
  /// Every collider that overlaps the sphere, each once.
  std::vector<collider*> overlap_sphere(vec3 center, float radius, uint32_t layer_mask = layers::all_layers,
                                        bool query_triggers = true) const;

  /// Brings every collider to its transform's current pose now rather than at the next step.
  void sync_transforms();
  /// With this on, every query first syncs moved transforms (costs a pass over the static colliders).
  void set_auto_sync_transforms(bool on) { auto_sync_ = on; }
  bool auto_sync_transforms() const { return auto_sync_; }

  /// Number of colliders in the world (for tools and tests).
  size_t collider_count() const;

  void fixed_step(float dt) override;
  void object_destroyed(game_object& o) override;

 private:
  friend class collider;
  friend class rigid_body;
  friend class character_controller;
  physics_detail::physics_scene& scene() const { return *scene_; }
  void sync_before_query() const;

  std::unique_ptr<physics_detail::physics_scene> scene_;
  bool auto_sync_ = false;
};

}  // namespace vx
