// Turns Bullet's contact manifolds into call-ins: remembers which collider pairs touched last step, so a
// pair that starts touching enters once and a trigger pair that stops touching (or loses a collider)
// exits once. Events are gathered after the step and delivered together.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/vec.h"

class btDispatcher;

namespace vx {
class collider;
}

namespace vx::physics_detail {

class physics_scene;
struct collider_entry;

class contact_tracker {
 public:
  explicit contact_tracker(const physics_scene& scene) : scene_(scene) {}

  /// Reads this step's manifolds and queues enter and exit events.
  void gather(btDispatcher& dispatcher);
  /// Delivers the queued events to the components of both sides.
  void deliver();
  /// Drops every pair the entry is part of; trigger pairs whose enter was delivered exit now.
  void forget(collider_entry& entry);

 private:
  enum class event_kind { trigger_enter, trigger_exit, collision_enter };
  struct pair_key {
    const collider_entry* a;
    const collider_entry* b;
    bool operator==(const pair_key&) const = default;
  };
  struct pair_hash {
    size_t operator()(const pair_key& k) const;
  };
  struct pair_state {
    collider_entry* a;
    collider_entry* b;
    bool trigger;
    bool entered = false;
    uint32_t stamp = 0;
  };
  struct event {
    event_kind kind;
    pair_key key;
    ref<collider> a, b;
    /// Contact points on a's and on b's surface.
    vec3 point_on_a{}, point_on_b{};
    vec3 normal_towards_a{}, velocity_a{}, velocity_b{};
  };

  void touch(collider_entry* a, collider_entry* b, vec3 point_on_a, vec3 point_on_b, vec3 normal_towards_a);
  void erase_pair(size_t index);
  void deliver_one(const event& e);
  void mark_entered(const pair_key& key);

  const physics_scene& scene_;
  std::vector<pair_state> pairs_;
  std::unordered_map<pair_key, size_t, pair_hash> index_;
  std::vector<event> queue_;
  uint32_t stamp_ = 0;
};

}  // namespace vx::physics_detail
