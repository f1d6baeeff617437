// The rigid-body half of the physics scene: making bodies, claiming their colliders, applying their
// settings, and keeping them and their transforms in step around each Bullet step.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/physics_scene.h"
#include "engine/physics/rigid_body.h"

namespace vx::physics_detail {
namespace {

// Bullet's defaults put slow bodies to sleep too eagerly for a game where things roll to a stop.
constexpr float sleep_linear = 0.1f;
constexpr float sleep_angular = 0.1f;
constexpr float smallest_mass = 1e-7f;

body_settings settings_of(const rigid_body& rb) {
  bool all = rb.freeze_rotation;
  float mass = std::isnan(rb.mass) ? -1.0f : rb.mass;  // NaN would never compare equal to what was applied
  return {mass,
          rb.use_gravity,
          rb.is_kinematic,
          all || rb.freeze_rotation_x,
          all || rb.freeze_rotation_y,
          all || rb.freeze_rotation_z};
}

std::string describe(const rigid_body& rb) { return "rigid_body on \"" + rb.object().name() + "\""; }

// Bullet damps by (1 - d)^dt per step; this picks d so one step scales velocity by 1 / (1 + drag * dt).
float bullet_damping(float drag, float dt) {
  if (!(drag > 0) || !(dt > 0)) return 0;
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

void physics_scene::add_body(rigid_body& b) {
  if (b.entry_) return;
  auto made = std::make_unique<body_entry>();
  body_entry& be = *made;
  be.owner = &b;
  be.own_index = bodies_.size();
  bodies_.push_back(std::move(made));
  const vx::transform& t = b.transform();
  btTransform pose = to_bt(t.position(), t.rotation());
  be.compound = std::make_unique<btCompoundShape>();
  be.motion = std::make_unique<btDefaultMotionState>(pose);
  btRigidBody::btRigidBodyConstructionInfo info(1, be.motion.get(), be.compound.get());
  be.body = std::make_unique<btRigidBody>(info);
  be.body->setUserPointer(&be);
  be.body->setUserIndex(body_tag);
  be.body->setSleepingThresholds(sleep_linear, sleep_angular);
  be.body->setWorldTransform(pose);
  be.body->setInterpolationWorldTransform(pose);
  be.body->setLinearVelocity(to_bt(b.velocity_));
  be.body->setAngularVelocity(to_bt(b.angular_velocity_));
  be.applied = settings_of(b);
  be.pose_key = pose_key(t);
  b.entry_ = &be;

  // Colliders already in the world below this body now move with it, unless a nearer body holds them.
  for (collider* c : b.object().get_components_in_children<collider>(true)) {
    collider_entry* e = c->entry_;
    if (!e || e->role == collider_role::controller || e->body == &be || nearest_body(*c) != &be) continue;
    detach(*e);
    attach_to_body(*e, be);
  }
  rebuild_body(be);
}

void physics_scene::remove_body(rigid_body& b) {
  body_entry* be = b.entry_;
  if (!be) return;
  b.velocity_ = to_vx(be->body->getLinearVelocity());
  b.angular_velocity_ = to_vx(be->body->getAngularVelocity());
  b.entry_ = nullptr;
  if (be->body->isInWorld()) world_->removeRigidBody(be->body.get());

  std::vector<collider_entry*> riders = be->parts;
  for (collider_entry* e : be->triggers) {
    remove_standalone(*e);
    riders.push_back(e);
  }
  be->parts.clear();
  be->triggers.clear();
  // When the body's object is going away its colliders follow at once; otherwise they stay in the world
  // as static shapes (or join a body further up).
  bool staying = b.object().active_in_hierarchy() && !b.object().is_destroying();
  for (collider_entry* e : riders) {
    e->role = collider_role::detached;
    e->body = nullptr;
    e->object.reset();
    if (staying && e->owner->is_active_and_enabled() && !e->owner->object().is_destroying()) attach(*e);
  }
  free_body(*be);
}

void physics_scene::free_body(body_entry& be) {
  size_t i = be.own_index;
  bodies_[i].swap(bodies_.back());
  bodies_[i]->own_index = i;
  bodies_.pop_back();
}

void physics_scene::rebuild_body(body_entry& be) {
  btRigidBody& body = *be.body;
  if (body.isInWorld()) world_->removeRigidBody(&body);
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(be.parts.size()));
  for (size_t i = 0; i < be.parts.size(); ++i) {
    compound->addChildShape(be.parts[i]->local, be.parts[i]->shape.get());
    be.parts[i]->list_index = i;
  }
  body.setCollisionShape(compound.get());
  be.compound = std::move(compound);
  apply_settings(be);
  world_->addRigidBody(&body);
}

void physics_scene::apply_settings(body_entry& be) {
  const rigid_body& rb = *be.owner;
  body_settings s = settings_of(rb);
  if (s.mass > 0) {
    be.bad_mass_reported = false;
  } else if (!be.bad_mass_reported) {
    be.bad_mass_reported = true;
    log_error(describe(rb) + ": mass " + std::to_string(rb.mass) + " must be positive; using " +
              std::to_string(smallest_mass));
  }
  bool kinematic_changed = s.kinematic != be.applied.kinematic;
  be.applied = s;
  btRigidBody& body = *be.body;
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (s.kinematic) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0, btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    float mass = s.mass > 0 ? s.mass : smallest_mass;
    btVector3 inertia(0, 0, 0);
    if (be.compound->getNumChildShapes() > 0)
      be.compound->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a body without colliders still needs to turn somehow
    body.setCollisionFlags(flags);
    body.setMassProps(mass, inertia);
    body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();
  if (s.use_gravity && !s.kinematic) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(world_->getGravity());
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  body.setAngularFactor(btVector3(s.freeze_x ? 0 : 1, s.freeze_y ? 0 : 1, s.freeze_z ? 0 : 1));
  for (collider_entry* e : be.parts) e->dynamic = !s.kinematic;
  for (collider_entry* e : be.triggers) {
    e->dynamic = !s.kinematic;
    if (kinematic_changed) {  // pairs are made from these flags, so let Bullet remake them
      world_->removeCollisionObject(e->object.get());
      world_->addCollisionObject(e->object.get());
    }
  }
  be.damping_dt = -1;
}

void physics_scene::update_damping(body_entry& be, float dt) {
  const rigid_body& rb = *be.owner;
  if (rb.drag == be.damping_drag && rb.angular_drag == be.damping_angular && dt == be.damping_dt) return;
  be.damping_drag = rb.drag;
  be.damping_angular = rb.angular_drag;
  be.damping_dt = dt;
  be.body->setDamping(bullet_damping(rb.drag, dt), bullet_damping(rb.angular_drag, dt));
}

// Code moved the body's object: a dynamic body jumps there, a kinematic one is swept there over the step
// (Bullet derives its velocity from the motion state, so it pushes what it meets).
void physics_scene::place_body(body_entry& be) {
  const vx::transform& t = be.owner->transform();
  btTransform pose = to_bt(t.position(), t.rotation());
  btRigidBody& body = *be.body;
  be.motion->setWorldTransform(pose);
  body.setWorldTransform(pose);
  if (!be.applied.kinematic) {
    body.setInterpolationWorldTransform(pose);
    body.activate(true);
  }
  world_->updateSingleAabb(&body);
  follow_body(be);
}

void physics_scene::follow_body(body_entry& be) {
  const btTransform& pose = be.body->getWorldTransform();
  for (collider_entry* e : be.triggers) {
    e->object->setWorldTransform(pose * e->local);
    world_->updateSingleAabb(e->object.get());
  }
}

void physics_scene::sync_body(body_entry& be) {
  rigid_body& rb = *be.owner;
  if (settings_of(rb) != be.applied) rebuild_body(be);
  const vx::transform& t = rb.transform();
  bool moved = false;
  if (uint64_t key = pose_key(t); key != be.pose_key) {
    be.pose_key = key;
    moved = true;
  }
  // Parts on child objects may be moved relative to the body (animated limbs, opened doors).
  bool parts_moved = false;
  for (size_t i = 0; i < be.parts.size(); ++i) {
    collider_entry& e = *be.parts[i];
    if (uint64_t key = pose_key(e.owner->transform(), &t); key != e.pose_key) {
      e.pose_key = key;
      e.local = local_to_body(e, be);
      be.compound->updateChildTransform(static_cast<int>(i), e.local, false);
      parts_moved = true;
    }
  }
  if (parts_moved) be.compound->recalculateLocalAabb();
  for (collider_entry* e : be.triggers)
    if (uint64_t key = pose_key(e->owner->transform(), &t); key != e->pose_key) {
      e->pose_key = key;
      e->local = local_to_body(*e, be);
      moved = true;
    }
  if (moved)
    place_body(be);
  else if (parts_moved)
    world_->updateSingleAabb(be.body.get());
  be.step_velocity = to_vx(be.body->getLinearVelocity());
}

void physics_scene::write_back(body_entry& be) {
  if (be.applied.kinematic || !be.body->isActive()) return;
  const btTransform& pose = be.body->getWorldTransform();
  vx::transform& t = be.owner->transform();
  t.set_position_and_rotation(to_vx(pose.getOrigin()), normalize(to_vx(pose.getRotation())));
  be.pose_key = pose_key(t);
  world_->updateSingleAabb(be.body.get());  // queries after the step must see where it ended up
  follow_body(be);
}

void physics_scene::sync_from_transforms() {
  for (collider_entry* e : statics_)
    if (uint64_t key = pose_key(e->owner->transform()); key != e->pose_key) {
      e->pose_key = key;
      repose_standalone(*e);
    }
  for (collider_entry* e : controllers_)
    if (uint64_t key = pose_key(e->owner->transform()); key != e->pose_key) {
      e->pose_key = key;
      repose_standalone(*e);
    }
  for (auto& be : bodies_) sync_body(*be);
}

void physics_scene::step(float dt) {
  sync_from_transforms();
  for (auto& be : bodies_) update_damping(*be, dt);
  world_->stepSimulation(dt, 0, dt);
  for (auto& be : bodies_) write_back(*be);
  contacts_.gather(*dispatcher_);
  contacts_.deliver();
}

}  // namespace vx::physics_detail
