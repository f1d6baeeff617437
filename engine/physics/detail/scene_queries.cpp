// The query half of the physics scene: rays, sphere casts, sphere overlaps and the controller's sweeps.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/layers.h"

namespace vx::physics_detail {
namespace {

/// Which colliders a query may see.
struct query_filter {
  // Bit n set lets layer n through, tested with layers::contains.
  uint32_t mask;
  bool triggers;
  // The layer is read from the owner's object at query time, so a layer change shows in the next
  // query. A number outside 0..31 counts as default_layer: an object on layer 40 is seen by masks
  // with bit 0 set, where contains() alone would hide it from every mask.
  bool accepts(const collider_entry& e) const {
    int layer = e.owner->object().layer();
    if (!layers::valid(layer)) layer = layers::default_layer;
    return layers::contains(mask, layer) && (triggers || !e.trigger);
  }
  // A body is a compound whose parts may sit on different layers: let it through and judge each part.
  bool may_see(const physics_scene& scene, const btBroadphaseProxy* proxy) const {
    // A standalone collider is one entry, looked up with child -1, so it can be turned down here,
    // before the costlier shape test. Objects that carry neither tag are hidden from queries.
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() != collider_tag) return o->getUserIndex() == body_tag;
    return accepts(*scene.resolve(o, -1));
  }
};

// Normalizes the normal here, so callers may pass it at whatever length Bullet gave. `distance`
// must already be in world units, not a fraction of the cast.
raycast_hit make_hit(collider_entry& e, vec3 point, vec3 normal, float distance) {
  raycast_hit h;
  h.collider = e.owner;
  h.object = &e.owner->object();
  h.rigidbody = e.owner->attached_rigidbody();
  h.point = point;
  h.normal = normalize(normal);
  h.distance = distance;
  return h;
}

/// Collects the nearest hit, or every hit, of a ray.
class ray_collector final : public btCollisionWorld::RayResultCallback {
 public:
  // `length` must be the distance between `from` and `to`, because it turns Bullet's 0..1 fraction
  // into world units. A null `all` selects nearest-hit mode; otherwise hits are appended to the
  // caller's vector, which must outlive the collector.
  ray_collector(const physics_scene& scene, query_filter filter, btVector3 from, btVector3 to, float length,
                std::vector<raycast_hit>* all)
      : scene_(scene), filter_(filter), from_(from), to_(to), length_(length), all_(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.may_see(scene_, proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    // For a compound body Bullet puts the index of the child shape in m_triangleIndex; -1 stands
    // for an object without parts.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    collider_entry* e = scene_.resolve(r.m_collisionObject, child);
    // Returning the fraction unchanged leaves the ray at its present length, so a rejected
    // collider does not hide what lies behind it.
    if (!e || !filter_.accepts(*e)) return m_closestHitFraction;
    // Bullet may give the normal in the object's own space; the rotation part of the object's
    // transform then turns it into a world normal.
    btVector3 normal =
        normal_in_world ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // With a length of 40 and a hit fraction of 0.25, the point lies a quarter of the way from
    // from_ to to_ and the distance is 10.
    raycast_hit h = make_hit(*e, to_vx(from_.lerp(to_, r.m_hitFraction)), to_vx(normal), r.m_hitFraction * length_);
    if (all_) {
      all_->push_back(h);
      return m_closestHitFraction;  // keep the whole ray
    }
    nearest = h;
    // hasHit() tests m_collisionObject, so raycast() would report a miss if this were not set.
    m_collisionObject = r.m_collisionObject;
    // Shortening the ray makes Bullet drop anything farther away, which is why `nearest` can be
    // overwritten without comparing distances.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  raycast_hit nearest;

 private:
  const physics_scene& scene_;
  query_filter filter_;
  btVector3 from_, to_;
  float length_;
  std::vector<raycast_hit>* all_;
};

/// The nearest hit of a swept convex shape, skipping one collision object (the caster itself).
class sweep_collector final : public btCollisionWorld::ConvexResultCallback {
 public:
  // Serves two kinds of sweep. With `blocked_for` null it is a plain query and `motion` is not
  // used; with it set, only colliders that would really stop that controller count.
  sweep_collector(const physics_scene& scene, query_filter filter, const btCollisionObject* skip,
                  const collider_entry* blocked_for, btVector3 motion)
      : scene_(scene), filter_(filter), skip_(skip), blocked_for_(blocked_for), motion_(motion) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != skip_ && filter_.may_see(scene_, proxy);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    collider_entry* e = scene_.resolve(r.m_hitCollisionObject, child);
    if (!e || !filter_.accepts(*e)) return m_closestHitFraction;
    // A controller passes through triggers and through whatever entries_collide() rules out for
    // the pair, even though the filter has accepted the layer.
    if (blocked_for_ && (e->trigger || !scene_.entries_collide(*blocked_for_, *e))) return m_closestHitFraction;
    btVector3 normal = normal_in_world ? r.m_hitNormalLocal
                                       : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A controller on a floor with normal (0, 1, 0) that moves by (1, 0, 0) gets a dot product of
    // 0 and slides on; moving by (1, -1, 0) gives -1 and the floor blocks it. Without this test,
    // surfaces it already touches would hold it in place.
    if (blocked_for_ && normal.dot(motion_) >= 0) return m_closestHitFraction;  // moving away from it
    entry = e;
    hit_normal = normal;
    hit_point = r.m_hitPointLocal;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }

  // Null until a hit is accepted. hit_normal and hit_point hold no usable value before then, so
  // callers must test this first.
  collider_entry* entry = nullptr;
  btVector3 hit_normal, hit_point;

 private:
  const physics_scene& scene_;
  query_filter filter_;
  const btCollisionObject* skip_;
  const collider_entry* blocked_for_;
  btVector3 motion_;
};

/// Collects the colliders touching a test shape, each once.
class overlap_collector final : public btCollisionWorld::ContactResultCallback {
 public:
  overlap_collector(const physics_scene& scene, query_filter filter, std::vector<collider*>& out)
      : scene_(scene), filter_(filter), out_(out) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.may_see(scene_, proxy); }

  btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points that are close but still apart, with a positive distance. A
    // distance of exactly 0 counts as touching.
    if (pt.getDistance() > 0) return 0;
    // One side is the test sphere (no user pointer); the other names the collider, through its
    // (child) shape when it is part of a body.
    for (auto [w, index] : {std::pair{w0, index0}, std::pair{w1, index1}}) {
      auto* e = static_cast<collider_entry*>(w->getCollisionShape()->getUserPointer());
      if (!e) e = scene_.resolve(w->getCollisionObject(), index);
      if (!e || !filter_.accepts(*e)) continue;
      // One collider can yield several contact points, so it is looked up before being added; the
      // order of first contact is kept.
      if (std::find(out_.begin(), out_.end(), e->owner) == out_.end()) out_.push_back(e->owner);
    }
    return 0;
  }

 private:
  const physics_scene& scene_;
  query_filter filter_;
  std::vector<collider*>& out_;
};

// Rejects directions shorter than about 1e-6, which cannot be normalized reliably, and any with an
// infinite or NaN component. A NaN max_distance fails the comparison too, while an infinite one
// passes and is cut by clip_distance().
bool valid_ray(vec3 direction, float max_distance) {
  return direction.sqr_length() > 1e-12f && max_distance > 0 && std::isfinite(direction.x) &&
         std::isfinite(direction.y) && std::isfinite(direction.z);
}

// The limit has the same value as physics_world::max_ray_distance; change both together. It keeps
// the end point finite when the caller asks for an infinite distance.
float clip_distance(float max_distance) { return std::min(max_distance, 100000.0f); }

}  // namespace

bool physics_scene::raycast(vec3 origin, vec3 direction, float max_distance, uint32_t mask, bool triggers,
                            raycast_hit& out) const {
  // On a false return, here or after a miss, `out` keeps whatever the caller had in it.
  if (!valid_ray(direction, max_distance)) return false;
  float length = clip_distance(max_distance);
  // Normalizing first makes max_distance a world distance whatever the length of `direction`.
  btVector3 from = to_bt(origin), to = to_bt(origin + normalize(direction) * length);
  ray_collector cb(*this, {mask, triggers}, from, to, length, nullptr);
  world_->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  out = cb.nearest;
  return true;
}

void physics_scene::raycast_all(vec3 origin, vec3 direction, float max_distance, uint32_t mask, bool triggers,
                                std::vector<raycast_hit>& out) const {
  // Cleared before the check, so an invalid ray gives an empty list and not the results of an
  // earlier query.
  out.clear();
  if (!valid_ray(direction, max_distance)) return;
  float length = clip_distance(max_distance);
  btVector3 from = to_bt(origin), to = to_bt(origin + normalize(direction) * length);
  ray_collector cb(*this, {mask, triggers}, from, to, length, &out);
  world_->rayTest(from, to, cb);
  // Hits arrive in the order Bullet visits the objects, not by distance. Equal distances stay in
  // that order.
  std::stable_sort(out.begin(), out.end(),
                   [](const raycast_hit& a, const raycast_hit& b) { return a.distance < b.distance; });
}

bool physics_scene::sphere_cast(vec3 origin, float radius, vec3 direction, float max_distance, uint32_t mask,
                                bool triggers, raycast_hit& out) const {
  // Written as !(radius > 0) so that a NaN radius is refused along with zero and negative ones.
  if (!valid_ray(direction, max_distance) || !(radius > 0)) return false;
  float length = clip_distance(max_distance);
  btSphereShape sphere(radius);
  btTransform from = to_bt(origin, quat::identity()),
              to = to_bt(origin + normalize(direction) * length, quat::identity());
  sweep_collector cb(*this, {mask, triggers}, nullptr, nullptr, to.getOrigin() - from.getOrigin());
  world_->convexSweepTest(&sphere, from, to, cb);
  if (!cb.entry) return false;
  // The distance is how far the sphere's centre travelled, not how far away the touched point is:
  // radius 0.5 cast 10 units at a wall 4 away stops at fraction 0.35, so the distance is 3.5.
  out = make_hit(*cb.entry, to_vx(cb.hit_point), to_vx(cb.hit_normal), cb.m_closestHitFraction * length);
  return true;
}

void physics_scene::overlap_sphere(vec3 center, float radius, uint32_t mask, bool triggers,
                                   std::vector<collider*>& out) const {
  out.clear();
  if (!(radius > 0)) return;
  btSphereShape sphere(radius);
  // The probe is only handed to contactTest and never added to the world, so there is nothing to
  // remove afterwards.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(to_bt(center, quat::identity()));
  overlap_collector cb(*this, {mask, triggers}, out);
  world_->contactTest(&probe, cb);
}

// False means the whole motion is free, or too small to sweep. On true, `out` holds the part of
// the motion that can be made, as a fraction, with the unit normal and point of the blocking
// surface.
bool physics_scene::sweep_controller(const collider_entry& e, vec3 motion, sweep_result& out) const {
  if (motion.sqr_length() < 1e-12f) return false;
  const btCollisionObject& self = *e.object;
  btTransform from = self.getWorldTransform(), to = from;
  to.setOrigin(from.getOrigin() + to_bt(motion));
  // The mask lets every layer through because entries_collide() decides for controllers. Passing
  // `self` as the object to skip keeps the sweep from hitting the controller's own shape.
  sweep_collector cb(*this, {layers::all_layers, false}, &self, &e, to_bt(motion));
  // The cast is unchecked: the entry's shape must be convex.
  world_->convexSweepTest(static_cast<const btConvexShape*>(e.shape.get()), from, to, cb);
  if (!cb.entry) return false;
  out = {cb.m_closestHitFraction, normalize(to_vx(cb.hit_normal)), to_vx(cb.hit_point)};
  return true;
}

void physics_scene::place_controller(collider_entry& e, vec3 centre) {
  btTransform pose = e.object->getWorldTransform();
  pose.setOrigin(to_bt(centre));
  e.object->setWorldTransform(pose);
  // Refreshes the broadphase box at once, so queries and sweeps made before the next step find the
  // controller at its new place.
  world_->updateSingleAabb(e.object.get());
  // The key comes from the owner's transform, not from `centre`, and records the pose as it is at
  // this moment.
  e.pose_key = pose_key(e.owner->transform());
}

// Reads the collision object, so it returns what place_controller() last set, even if the
// transform has changed since.
vec3 physics_scene::controller_centre(const collider_entry& e) const {
  return to_vx(e.object->getWorldTransform().getOrigin());
}

}  // namespace vx::physics_detail
