/*
 * Puts colliders into a Bullet world, takes them out again and decides which pairs may touch. A
 * new collider gets a shape, then attach picks its role: controller, rider on the nearest in-world
 * body, or static shape. detach undoes that role, and a refresh is detach, build, attach.
 * Collision objects and shapes carry pointers back to their entries, which is how the filters and
 * resolve get from Bullet to a collider. A shape has to leave Bullet before it is replaced or
 * freed.
 */
#include "engine/physics/detail/physics_scene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/game_object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/shape_builder.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"

namespace vx::physics_detail {
namespace {

// The tag is checked before the cast because the user pointer is untyped and may also hold a
// body_entry.
const collider_entry* as_collider(const btCollisionObject* o) {
  return o->getUserIndex() == collider_tag ? static_cast<const collider_entry*>(o->getUserPointer()) : nullptr;
}
const body_entry* as_body(const btCollisionObject* o) {
  return o->getUserIndex() == body_tag ? static_cast<const body_entry*>(o->getUserPointer()) : nullptr;
}

/// How a collision object takes part in pairs.
struct pair_side {
  // Identity shared by things that move as one; two sides with the same group never pair.
  const void* group;
  bool mover, dynamic, trigger;
};

// A body and its triggers both give the body_entry as group, so a trigger does not report its own
// body. A collider without a body is its own group.
pair_side side_of(const btCollisionObject* o) {
  if (const collider_entry* e = as_collider(o))
    return {e->body ? static_cast<const void*>(e->body) : e, e->mover, e->dynamic, e->trigger};
  if (const body_entry* b = as_body(o)) return {b, true, !b->applied.kinematic, false};
  return {o, false, false, false};
}

// Pairs are made only where something can happen: one side moves, and one side is dynamic (it bounces) or
// a trigger (it reports). Two static shapes never pair, which keeps large static levels cheap.
class pair_filter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    pair_side a = side_of(static_cast<const btCollisionObject*>(p0->m_clientObject));
    pair_side b = side_of(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // A kinematic body against a solid static shape passes this line but fails the next, as
    // neither side is dynamic or a trigger. A controller entering a static trigger passes both.
    if (a.group == b.group || (!a.mover && !b.mover)) return false;
    return a.dynamic || b.dynamic || a.trigger || b.trigger;
  }
};

// The layer matrix is asked every step, so changing it takes effect at once on existing pairs.
class layer_dispatcher final : public btCollisionDispatcher {
 public:
  layer_dispatcher(btCollisionConfiguration* config, const physics_scene& scene)
      : btCollisionDispatcher(config), scene_(scene) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    const collider_entry* ea = as_collider(a);
    const collider_entry* eb = as_collider(b);
    // A rigid body's object gives a null entry here, so the pair goes on and child_shapes_collide
    // settles it per part.
    return !ea || !eb || scene_.entries_collide(*ea, *eb);  // a body's parts are asked one by one below
  }

 private:
  const physics_scene& scene_;
};

// Bullet asks this for every child shape of a compound (a rigid body's parts), so each part uses the
// layer of its own object.
bool child_shapes_collide(const btCollisionShape* a, const btCollisionShape* b) {
  auto* ea = static_cast<const collider_entry*>(a->getUserPointer());
  auto* eb = static_cast<const collider_entry*>(b->getUserPointer());
  // The scene is reached through the entry because Bullet's hook is a plain function pointer with
  // no context argument. A shape without an entry is let through.
  return !ea || !eb || !ea->scene || ea->scene->entries_collide(*ea, *eb);
}

// Read from the object at each call, so a layer change needs no rebuild. An invalid layer counts
// as the default one.
int layer_of(const collider& c) {
  int layer = c.object().layer();
  return layers::valid(layer) ? layer : layers::default_layer;
}

// Constant-time removal that does not keep order: taking A from [A, B, C] leaves [C, B] with C's
// list_index set to 0. If the item is last, it is assigned to itself and popped.
template <class T>
void unlist(std::vector<T*>& list, T& item) {
  size_t i = item.list_index;
  list[i] = list.back();
  list[i]->list_index = i;
  list.pop_back();
}

}  // namespace

// Folds the address and version of each transform on the way up into one number. The address makes
// reparenting show even where versions match. If t is itself stop, the loop does not run and the
// start value comes back, so a collider on the body's own object never looks moved relative to it.
uint64_t pose_key(const vx::transform& t, const vx::transform* stop) {
  uint64_t key = 1469598103934665603ull;
  for (const vx::transform* at = &t; at && at != stop; at = at->parent()) {
    key = (key ^ reinterpret_cast<uintptr_t>(at)) * 1099511628211ull;
    key = (key ^ at->version()) * 1099511628211ull;
  }
  return key;
}

physics_scene::physics_scene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<layer_dispatcher>(config_.get(), *this)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      pair_filter_(std::make_unique<pair_filter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      contacts_(*this) {
  // With this callback set, Bullet leaves pair decisions to it and no longer compares filter
  // groups and masks.
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pair_filter_.get());
  // These hooks are Bullet globals shared by all scenes, so the function finds the right scene
  // through the entries.
  gCompoundChildShapePairCallback = &child_shapes_collide;
  gCompoundCompoundChildShapePairCallback = &child_shapes_collide;
  // Bounds are refreshed by hand where things move, so resting static shapes cost nothing per step.
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(btVector3(0, -9.81f, 0));
  for (uint32_t& row : collides_) row = ~0u;
}

// The entry lists are declared after world_ and so are freed before it; everything must be out of
// Bullet by then. Clearing entry_ keeps the components from holding pointers to freed entries.
physics_scene::~physics_scene() {
  for (auto& b : bodies_) {
    if (b->body->isInWorld()) world_->removeRigidBody(b->body.get());
    b->owner->entry_ = nullptr;
  }
  for (auto& c : colliders_) {
    remove_standalone(*c);
    c->owner->entry_ = nullptr;
  }
}

// ---------------------------------------------------------------- colliders

void physics_scene::add_collider(collider& c) {
  if (c.entry_) return;
  auto made = std::make_unique<collider_entry>();
  collider_entry& e = *made;
  e.owner = &c;
  e.scene = this;
  // Entries are held by pointer, so their addresses survive growth of the list; only this index
  // changes when another entry is freed.
  e.own_index = colliders_.size();
  colliders_.push_back(std::move(made));
  c.entry_ = &e;
  build_shape(e);
  attach(e);
}

void physics_scene::remove_collider(collider& c) {
  collider_entry* e = c.entry_;
  if (!e) return;
  detach(*e);
  // Cleared before the call-ins, so a nested removal of the same collider returns early.
  c.entry_ = nullptr;
  contacts_.forget(*e);  // may run call-ins; the entry stays valid until freed below
  free_entry(*e);
}

// Keeps the same entry, so pointers to it stay valid. detach comes first because Bullet still
// holds the old shape, which build_shape frees.
void physics_scene::refresh_collider(collider& c) {
  collider_entry* e = c.entry_;
  if (!e) return;
  detach(*e);
  build_shape(*e);
  attach(*e);
}

// Swaps the last entry into the gap and corrects its index. The index is read here, after any
// call-ins, as they may have moved this entry.
void physics_scene::free_entry(collider_entry& e) {
  size_t i = e.own_index;
  colliders_[i].swap(colliders_.back());
  colliders_[i]->own_index = i;
  colliders_.pop_back();
}

void physics_scene::build_shape(collider_entry& e) {
  const collider& c = *e.owner;
  e.built_scale = c.transform().lossy_scale();
  e.shape = build_bullet_shape(c.shape(), e.built_scale, c.type().name + " on \"" + c.object().name() + "\"");
  e.shape->setUserPointer(&e);
}

void physics_scene::attach(collider_entry& e) {
  // Tested first, so a controller below a rigid body still gets its own object and does not become
  // a part.
  if (dynamic_cast<character_controller*>(e.owner)) {
    attach_controller(e);
    return;
  }
  if (body_entry* be = nearest_body(*e.owner)) {
    attach_to_body(e, *be);
    // attach_to_body only lists the part; the compound is remade here. add_body calls
    // attach_to_body directly and rebuilds once after claiming all its colliders.
    if (e.role == collider_role::body_part) rebuild_body(*be);
    return;
  }
  attach_static(e);
}

// Starts at the collider's own object and passes over bodies that have no entry in the world.
body_entry* physics_scene::nearest_body(const collider& c) const {
  for (const vx::transform* t = &c.transform(); t; t = t->parent())
    if (auto* rb = t->object().get_component<rigid_body>(); rb && rb->entry_) return rb->entry_;
  return nullptr;
}

void physics_scene::detach(collider_entry& e) {
  switch (e.role) {
    case collider_role::static_shape:
      remove_standalone(e);
      unlist(statics_, e);
      break;
    case collider_role::controller:
      remove_standalone(e);
      unlist(controllers_, e);
      break;
    case collider_role::body_trigger:
      remove_standalone(e);
      unlist(e.body->triggers, e);
      break;
    case collider_role::body_part: {
      body_entry& be = *e.body;
      unlist(be.parts, e);
      // The old compound points at this part's shape, so it is remade without the part before the
      // caller may replace or free that shape.
      rebuild_body(be);
      break;
    }
    case collider_role::detached: break;
  }
  e.role = collider_role::detached;
  e.body = nullptr;
  e.object.reset();
}

void physics_scene::attach_static(collider_entry& e) {
  // Role and flags are set before add_standalone, since world_pose reads the role and the pair
  // filter reads the flags once the proxy exists.
  e.role = collider_role::static_shape;
  e.trigger = e.owner->is_trigger;
  e.mover = e.dynamic = false;
  e.pose_key = pose_key(e.owner->transform());
  add_standalone(e, btCollisionObject::CF_STATIC_OBJECT);
  e.list_index = statics_.size();
  statics_.push_back(&e);
}

void physics_scene::attach_controller(collider_entry& e) {
  e.role = collider_role::controller;
  e.trigger = false;
  e.mover = true;
  e.dynamic = false;
  e.pose_key = pose_key(e.owner->transform());
  add_standalone(e, btCollisionObject::CF_KINEMATIC_OBJECT);
  e.list_index = controllers_.size();
  controllers_.push_back(&e);
}

void physics_scene::attach_to_body(collider_entry& e, body_entry& be) {
  e.body = &be;
  e.trigger = e.owner->is_trigger;
  e.mover = true;
  e.dynamic = !be.applied.kinematic;
  // Needs be.applied to be filled in and the body to have its pose. The key below stops at the
  // body, so moving the body alone does not mark the collider as moved.
  e.local = local_to_body(e, be);
  e.pose_key = pose_key(e.owner->transform(), &be.owner->transform());
  if (e.trigger) {
    e.role = collider_role::body_trigger;
    add_standalone(e, btCollisionObject::CF_KINEMATIC_OBJECT);
    // add_standalone placed the object from the transforms; this puts it where Bullet has the
    // body, which can differ until the next sync.
    e.object->setWorldTransform(be.body->getWorldTransform() * e.local);
    world_->updateSingleAabb(e.object.get());
    e.list_index = be.triggers.size();
    be.triggers.push_back(&e);
  } else {
    e.role = collider_role::body_part;
    // A part's index here is also its child index once rebuild_body has run, and sync_body relies
    // on that match.
    e.list_index = be.parts.size();
    be.parts.push_back(&e);
  }
}

btTransform physics_scene::world_pose(const collider_entry& e) const {
  const vx::transform& t = e.owner->transform();
  // With centre (0, 1, 0) and scale 2, the capsule's centre sits 2 above the object's position,
  // even if the object is tilted.
  if (e.role == collider_role::controller)  // controllers stay upright whatever the object's rotation
    return to_bt(t.position() + scale(t.lossy_scale(), e.owner->center), quat::identity());
  return to_bt(t.transform_point(e.owner->center), t.rotation());
}

// Both poses come from transforms, so a body that has moved on in Bullet does not skew the offset.
// Unrotated, a body at x = 10 and a collider centre at x = 12 give a local x of 2.
btTransform physics_scene::local_to_body(const collider_entry& e, const body_entry& be) const {
  const vx::transform& bt = be.owner->transform();
  return to_bt(bt.position(), bt.rotation()).inverse() * world_pose(e);
}

void physics_scene::add_standalone(collider_entry& e, int flags) {
  e.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *e.object;
  o.setCollisionShape(e.shape.get());
  o.setUserPointer(&e);
  o.setUserIndex(collider_tag);
  o.setCollisionFlags(flags | (e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  o.setWorldTransform(world_pose(e));
  if (!(flags & btCollisionObject::CF_STATIC_OBJECT)) {
    o.setActivationState(DISABLE_DEACTIVATION);  // movers never sleep, so they always meet triggers
    world_->addCollisionObject(&o);
    return;
  }
  // Static shapes go into the broadphase only. Bullet's step walks its object list several times
  // (islands, bounds, kinematic state); rays, sweeps, overlaps and pairs all come from the broadphase,
  // so a static shape left off that list costs the step nothing.
  o.setActivationState(ISLAND_SLEEPING);
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  o.setBroadphaseHandle(broadphase_->createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o,
                                                 btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter,
                                                 dispatcher_.get()));
}

// Leaves the role, the lists and the object itself to the caller. Entries without an object, such
// as body parts, are skipped, so the destructor can call it on all of them.
void physics_scene::remove_standalone(collider_entry& e) {
  if (!e.object) return;
  btCollisionObject& o = *e.object;
  // Must take the same branch as add_standalone did: static shapes were never on the world's
  // object list.
  if (!o.isStaticObject()) {
    world_->removeCollisionObject(&o);
    return;
  }
  if (btBroadphaseProxy* proxy = o.getBroadphaseHandle()) {
    // Cached pairs hold collision data for this proxy, so they are cleaned before the proxy is
    // destroyed.
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    broadphase_->destroyProxy(proxy, dispatcher_.get());
    o.setBroadphaseHandle(nullptr);
  }
}

void physics_scene::repose_standalone(collider_entry& e) {
  vec3 now = e.owner->transform().lossy_scale();
  if (now != e.built_scale) {  // a new scale needs a new shape, and Bullet wants the object re-added for it
    // The trigger bit is dropped because add_standalone sets it again from e.trigger.
    int flags = e.object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    remove_standalone(e);
    build_shape(e);
    add_standalone(e, flags);
    return;
  }
  e.object->setWorldTransform(world_pose(e));
  // This works through the broadphase handle, so it also serves static shapes that the world does
  // not list.
  world_->updateSingleAabb(e.object.get());
}

// ---------------------------------------------------------------- queries on entries

collider_entry* physics_scene::resolve(const btCollisionObject* o, int child) const {
  if (!o) return nullptr;
  if (o->getUserIndex() == collider_tag) return static_cast<collider_entry*>(o->getUserPointer());
  if (o->getUserIndex() != body_tag) return nullptr;
  const body_entry& be = *static_cast<const body_entry*>(o->getUserPointer());
  // Guards against hits that carry no valid child index, such as -1.
  if (child < 0 || child >= be.compound->getNumChildShapes()) return nullptr;
  return static_cast<collider_entry*>(be.compound->getChildShape(child)->getUserPointer());
}

bool physics_scene::entries_collide(const collider_entry& a, const collider_entry& b) const {
  return layers_collide(layer_of(*a.owner), layer_of(*b.owner));
}

bool physics_scene::layers_collide(int a, int b) const {
  // Row a is shifted so that bit b becomes bit 0. An invalid layer collides with nothing.
  return layers::valid(a) && layers::valid(b) && ((collides_[a] >> b) & 1u);
}

// Writes both rows so the answer does not depend on argument order: clearing 2 and 5 drops bit 5
// of row 2 and bit 2 of row 5. Both layers must be from 0 to 31.
void physics_scene::set_layers_collide(int a, int b, bool collide) {
  if (collide) {
    collides_[a] |= 1u << b;
    collides_[b] |= 1u << a;
  } else {
    collides_[a] &= ~(1u << b);
    collides_[b] &= ~(1u << a);
  }
}

// Uses Bullet's pose, so a move made by code shows after the next sync. A detached collider gives
// a zero-size box at its object's position.
vx::bounds physics_scene::bounds_of(const collider_entry& e) const {
  btTransform pose;
  if (e.object)
    pose = e.object->getWorldTransform();
  else if (e.body)
    pose = e.body->body->getWorldTransform() * e.local;
  else
    return {e.owner->transform().position(), e.owner->transform().position()};
  btVector3 lo, hi;
  e.shape->getAabb(pose, lo, hi);
  return {to_vx(lo), to_vx(hi)};
}

// Component order does not matter: both removals return early without an entry, and a collider
// whose body went first is already detached.
void physics_scene::object_destroyed(game_object& o) {
  for (const auto& comp : o.components()) {
    if (auto* c = dynamic_cast<collider*>(comp.get())) remove_collider(*c);
    if (auto* b = dynamic_cast<rigid_body*>(comp.get())) remove_body(*b);
  }
}

vec3 physics_scene::gravity() const { return to_vx(world_->getGravity()); }

void physics_scene::set_gravity(vec3 g) {
  world_->setGravity(to_bt(g));
  for (auto& b : bodies_)  // Bullet only updates awake bodies; sleeping ones must fall too when woken
    if (!(b->body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
      // Bodies that are kinematic or have gravity switched off carry the flag tested above, set by
      // apply_settings, so they keep zero gravity and are not woken.
      b->body->setGravity(to_bt(g));
      b->body->activate(true);
    }
}

}  // namespace vx::physics_detail
