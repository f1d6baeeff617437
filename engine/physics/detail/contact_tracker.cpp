/*
 * Turns Bullet's contact manifolds into enter and exit calls on components. gather() stamps the
 * pairs touching in this step, queues events for new ones and erases those with an old stamp;
 * deliver() then sends the queue. A trigger pair is marked as entered when its enter is delivered,
 * and its exit depends on that mark. pairs_ holds the state and index_ maps each pair to its
 * position there, so the two must change together. forget() needs the entry still alive, because
 * it reads the owner from it.
 */
#include "engine/physics/detail/contact_tracker.h"

#include <btBulletDynamicsCommon.h>

#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/rigid_body.h"

namespace vx::physics_detail {
namespace {

// Bullet keeps contact points a little past touching; only points this close count as touching.
constexpr float touching_distance = 0.01f;

vec3 step_velocity(const collider_entry& e) { return e.body ? e.body->step_velocity : vec3{}; }

/// Calls `call` on every component of the collider's object, and of its rigid body's object when that
/// is another one. Inactive objects get nothing; exceptions are logged and delivery goes on.
template <class Call>
void deliver_to(collider& self, const char* what, Call&& call) {
  game_object* targets[2] = {&self.object(), nullptr};
  if (rigid_body* rb = self.attached_rigidbody(); rb && &rb->object() != &self.object()) targets[1] = &rb->object();
  for (game_object* o : targets) {
    if (!o || !o->active_in_hierarchy()) continue;
    const auto& list = o->components();
    // An index checked against the current size stays usable if a call makes the list grow, where
    // iterators might not.
    for (size_t i = 0; i < list.size(); ++i) {
      component& c = *list[i];
      try {
        call(c);
      } catch (const std::exception& e) {
        log_error(std::string("exception in ") + what + " of " + c.type().name + " on \"" + o->name() +
                  "\": " + e.what());
      }
    }
  }
}

}  // namespace

size_t contact_tracker::pair_hash::operator()(const pair_key& k) const {
  auto a = reinterpret_cast<uintptr_t>(k.a), b = reinterpret_cast<uintptr_t>(k.b);
  return std::hash<uintptr_t>()(a * 31 + b);
}

void contact_tracker::gather(btDispatcher& dispatcher) {
  // After the manifolds are read, a pair still carrying another stamp did not touch in this step.
  ++stamp_;
  for (int m = 0, n = dispatcher.getNumManifolds(); m < n; ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& pt = manifold.getContactPoint(p);
      // The distance is negative when shapes overlap, so -0.02 and 0.008 count as touching and
      // 0.015 does not.
      if (pt.getDistance() > touching_distance) continue;
      collider_entry* a = scene_.resolve(manifold.getBody0(), pt.m_index0);
      collider_entry* b = scene_.resolve(manifold.getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      // Bullet's normal points from B towards A.
      touch(a, b, to_vx(pt.getPositionWorldOnA()), to_vx(pt.getPositionWorldOnB()), to_vx(pt.m_normalWorldOnB));
    }
  }
  // Going backwards suits erase_pair(), which moves the last pair into the hole: that pair has a
  // higher index and was checked already.
  for (size_t i = pairs_.size(); i-- > 0;) {
    if (pairs_[i].stamp == stamp_) continue;
    if (pairs_[i].trigger && pairs_[i].entered)
      queue_.push_back({event_kind::trigger_exit, {pairs_[i].a, pairs_[i].b}, pairs_[i].a->owner, pairs_[i].b->owner});
    erase_pair(i);
  }
}

void contact_tracker::touch(collider_entry* a, collider_entry* b, vec3 point_on_a, vec3 point_on_b,
                            vec3 normal_towards_a) {
  if (a > b) {  // one key per pair whichever way round Bullet reports it
    std::swap(a, b);
    std::swap(point_on_a, point_on_b);
    normal_towards_a = -normal_towards_a;
  }
  pair_key key{a, b};
  // A pair with several contact points comes here several times in a step. The first point queues
  // the event and supplies its position and normal; the others just renew the stamp.
  if (auto it = index_.find(key); it != index_.end()) {
    pairs_[it->second].stamp = stamp_;
    return;
  }
  // One trigger makes the whole pair a trigger pair. A solid pair with no dynamic side is
  // remembered but queues nothing.
  bool trigger = a->trigger || b->trigger;
  // Taken before the push_back, so the size is the position the new pair is about to get.
  index_.emplace(key, pairs_.size());
  pairs_.push_back({a, b, trigger, false, stamp_});
  if (trigger)
    queue_.push_back({event_kind::trigger_enter, key, a->owner, b->owner});
  else if (a->dynamic || b->dynamic)
    queue_.push_back({event_kind::collision_enter, key, a->owner, b->owner, point_on_a, point_on_b, normal_towards_a,
                      step_velocity(*a), step_velocity(*b)});
}

void contact_tracker::erase_pair(size_t i) {
  index_.erase({pairs_[i].a, pairs_[i].b});
  // The last pair fills the hole and its index is corrected, so nothing else shifts. With five
  // pairs, erasing 1 moves pair 4 into slot 1; erasing 4 needs no move.
  if (i + 1 != pairs_.size()) {
    pairs_[i] = pairs_.back();
    index_[{pairs_[i].a, pairs_[i].b}] = i;
  }
  pairs_.pop_back();
}

void contact_tracker::mark_entered(const pair_key& key) {
  if (auto it = index_.find(key); it != index_.end()) pairs_[it->second].entered = true;
}

void contact_tracker::deliver() {
  // The queue is swapped out first because a component's call may lead to forget(), which edits
  // queue_ and would disturb a loop over it.
  std::vector<event> batch;
  batch.swap(queue_);
  for (const event& e : batch) deliver_one(e);
}

void contact_tracker::deliver_one(const event& e) {
  collider* a = e.a.get();
  collider* b = e.b.get();
  if (!a || !b) return;
  // Exits skip the in_world() check below, so they still arrive after a collider has left the
  // scene.
  if (e.kind == event_kind::trigger_exit) {
    deliver_to(*a, "on_trigger_exit", [&](component& c) { c.on_trigger_exit(*b); });
    deliver_to(*b, "on_trigger_exit", [&](component& c) { c.on_trigger_exit(*a); });
    return;
  }
  // An earlier call-in of this batch may have taken a collider out; its pairs went with it.
  if (!a->in_world() || !b->in_world()) return;
  if (e.kind == event_kind::trigger_enter) {
    // Set before the handlers run: if one of them takes a collider out, forget() finds the pair
    // entered and sends its exit.
    mark_entered(e.key);
    deliver_to(*a, "on_trigger_enter", [&](component& c) { c.on_trigger_enter(*b); });
    deliver_to(*b, "on_trigger_enter", [&](component& c) { c.on_trigger_enter(*a); });
    return;
  }
  // Each side gets the point on the other's surface and a normal towards itself. If a moves at (1,
  // 0, 0) and b at (3, 0, 0), a sees a relative velocity of (2, 0, 0) and b sees (-2, 0, 0).
  collision seen_by_a{b, &b->object(), e.point_on_b, e.normal_towards_a, e.velocity_b - e.velocity_a};
  collision seen_by_b{a, &a->object(), e.point_on_a, -e.normal_towards_a, e.velocity_a - e.velocity_b};
  deliver_to(*a, "on_collision_enter", [&](component& c) { c.on_collision_enter(seen_by_a); });
  deliver_to(*b, "on_collision_enter", [&](component& c) { c.on_collision_enter(seen_by_b); });
}

void contact_tracker::forget(collider_entry& entry) {
  // Exits are collected here and sent once pairs_ and queue_ no longer name the entry, since a
  // handler may cause further changes to both.
  std::vector<std::pair<ref<collider>, ref<collider>>> exits;
  for (size_t i = pairs_.size(); i-- > 0;) {
    pair_state& p = pairs_[i];
    if (p.a != &entry && p.b != &entry) continue;
    if (p.trigger && p.entered) exits.emplace_back(p.a->owner, p.b->owner);
    erase_pair(i);
  }
  // Queued events naming the entry would read a freed entry through their key; drop them.
  std::erase_if(queue_, [&](const event& e) { return e.key.a == &entry || e.key.b == &entry; });
  for (auto& [ra, rb] : exits) {
    collider* a = ra.get();
    collider* b = rb.get();
    if (!a || !b) continue;
    deliver_to(*a, "on_trigger_exit", [&](component& c) { c.on_trigger_exit(*b); });
    deliver_to(*b, "on_trigger_exit", [&](component& c) { c.on_trigger_exit(*a); });
  }
}

}  // namespace vx::physics_detail
