// Posing a figure's joints from its animator's state each frame, blended over transitions.
#include "engine/anim/pose_driver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/math/scalar.h"

namespace vx {
namespace {

// Looping states follow their loop phase, the others stop at their end.
float key_phase(const animator_state_info& s) {
  // A looping state at normalized time 2.25 gives phase 0.25, while one that doesn't loop is held
  // at 1.
  return s.loop ? s.normalized_time - std::floor(s.normalized_time) : clamp01(s.normalized_time);
}

}  // namespace

void pose_driver::describe(type_builder<pose_driver>& t) {
  t.field<&pose_driver::pose>("pose")
      .field<&pose_driver::animator>("animator")
      .field<&pose_driver::clips>("clips")
      .field<&pose_driver::random_phase>("random_phase");
}

void pose_driver::start() {
  // References set beforehand win over the lookup. The clip player is looked up only when no
  // animator turned up, matching late_update, which reads clips only without one.
  if (!animator) animator = object().get_component<vx::animator>();
  if (!animator && !clips) clips = object().get_component<vx::animation>();
  // Drawn once per start and added to the seconds handed to evaluate, not to the key phase, so
  // keyed motion stays in time with its state.
  if (random_phase) phase_offset_ = rng().range(0.0f, 60.0f);
  bind();
}

vx::transform* pose_driver::find_part(const std::string& path, const char* what) {
  vx::transform* part = transform().find(path);
  if (!part && bound_->first_report_of_missing(path))
    log_error("Pose " + bound_->file + ": " + what + " \"" + path + "\" is not a child path of \"" + object().name() +
              "\"; it is left out");
  return part;
}

void pose_driver::bind() {
  // Holding a shared reference keeps the pose set alive while its joint indices are in use, and
  // late_update compares this pointer with pose to notice a swap.
  bound_ = pose.shared();
  joints_.clear();
  rest_rotation_.clear();
  rest_position_.clear();
  followers_.clear();
  followers_placed_ = false;
  if (!bound_) return;
  const size_t n = bound_->joints.size();
  for (size_t j = 0; j < n; ++j) {
    vx::transform* joint = find_part(bound_->joints[j], "joint");
    // A missing joint still takes a slot, as a null reference with a neutral rest pose, so index j
    // means the same joint here, in the rest arrays and in the pose set.
    joints_.emplace_back(joint);
    rest_rotation_.push_back(joint ? joint->local_rotation() : quat::identity());
    rest_position_.push_back(joint ? joint->local_position() : vec3{});
  }
  for (const pose_follower& f : bound_->followers) {
    vx::transform* part = find_part(f.path, "follower");
    vx::transform* leader = find_part(f.leader, "joint");
    if (!part || !leader) continue;
    // Undoing the leader's rotation makes the offset turn with it later. With an unrotated leader
    // at height 1 and a part at height 1.5, the stored position is 0.5 up.
    const quat leader_inverse = inverse(leader->rotation());
    followers_.push_back(
        {part, leader, leader_inverse * part->rotation(), leader_inverse * (part->position() - leader->position())});
  }
  from_.assign(n, {});
  to_.assign(n, {});
  // Remembered indices belong to the previous pose set and would pick wrong states in the new one.
  cached_name_[0] = cached_name_[1] = 0;
  cached_index_[0] = cached_index_[1] = -1;
  report_unknown_states();
}

// A pose state no controller state can reach is most likely a misspelt name.
void pose_driver::report_unknown_states() const {
  const vx::animator* a = animator.get();
  const animator_controller* c = a ? a->controller.get() : nullptr;
  if (!c) return;
  if (!bound_->first_report_for_controller(c)) return;
  for (const pose_state& s : bound_->states)
    if (c->find_state(s.name) < 0)
      log_warning("Pose " + bound_->file + ": state \"" + s.name.str() + "\" is not a state of " +
                  (c->key.empty() ? std::string("the animator's controller") : c->key));
}

size_t pose_driver::joint_count() const {
  return static_cast<size_t>(std::count_if(joints_.begin(), joints_.end(), [](const auto& j) { return bool(j); }));
}

// Slot 0 serves the current state and slot 1 the next, so the two names of a transition don't push
// each other out each frame.
int pose_driver::state_index(vx::name state, int slot) {
  if (cached_name_[slot] != state.id()) {
    cached_name_[slot] = state.id();
    cached_index_[slot] = bound_->find_state(state);
  }
  return cached_index_[slot];
}

void pose_driver::late_update() {
  if (bound_.get() != pose.get()) bind();
  const vx::animator* a = animator.get();
  if (bound_ && !a)
    if (const vx::animation* player = clips.get()) pose_from_clip(*player);
  if (!bound_ || !a) return;
  const animator_state_info now = a->current_state();
  // Without a named state nothing is written and the joints keep their last pose.
  if (now.name.empty()) return;
  // The seconds are not wrapped: normalized time 1.5 in a state of length 2 gives 3 plus the
  // offset, so a cycle's period need not fit the state's length.
  bound_->evaluate(state_index(now.name, 0), key_phase(now), now.normalized_time * now.length + phase_offset_,
                   rest_rotation_, from_);
  if (a->is_in_transition()) {
    const animator_state_info next = a->next_state();
    bound_->evaluate(state_index(next.name, 1), key_phase(next), next.normalized_time * next.length + phase_offset_,
                     rest_rotation_, to_);
    const float w = a->transition_progress();
    // The blend overwrites from_, which the next evaluate refills. At w 0.25, offsets of 0 and 0.4
    // give 0.1.
    for (size_t j = 0; j < from_.size(); ++j)
      from_[j] = {lerp(from_[j].rotation, to_[j].rotation, w), lerp(from_[j].offset, to_[j].offset, w)};
  }
  // The joints must be written first, because followers read their leaders' world pose. When no
  // joint moved, followers are skipped, except for the first placing after a bind.
  if (apply() || !followers_placed_) move_followers();
}

// A clip stands for a state of the same name; a clip that plays once holds its last pose after it ends.
void pose_driver::pose_from_clip(const vx::animation& player) {
  const std::string& name = player.current_clip();
  if (name.empty()) return;
  const animation_clip* clip = player.get_clip(name);
  const bool loops = clip && clip->wrap != wrap_mode::once && clip->wrap != wrap_mode::clamp_forever;
  // A clip that isn't playing counts as time 1, which is phase 1 for a clip that plays once but
  // wraps to phase 0 for a looping one.
  const float t = player.is_playing(name) ? player.normalized_time() : 1.0f;
  const float phase = loops ? t - std::floor(t) : clamp01(t);
  const float length = clip ? clip->length : 1.0f;
  bound_->evaluate(state_index(vx::name(name), 0), phase, t * length + phase_offset_, rest_rotation_, from_);
  if (apply() || !followers_placed_) move_followers();
}

// Only joints that actually move are written, so colliders below still joints are not re-placed.
bool pose_driver::apply() {
  bool moved = false;
  for (size_t j = 0; j < joints_.size(); ++j) {
    vx::transform* joint = joints_[j].get();
    if (!joint) continue;
    // Offsets are relative to the rest position, whereas rotations from the pose are written as
    // they are.
    const vec3 position = rest_position_[j] + from_[j].offset;
    if (!(joint->local_rotation() == from_[j].rotation)) {
      joint->set_local_rotation(from_[j].rotation);
      moved = true;
    }
    if (!(joint->local_position() == position)) {
      joint->set_local_position(position);
      moved = true;
    }
  }
  return moved;
}

void pose_driver::move_followers() {
  followers_placed_ = true;
  for (const follower& f : followers_) {
    vx::transform* part = f.part.get();
    const vx::transform* leader = f.leader.get();
    if (!part || !leader) continue;
    const quat leader_rotation = leader->rotation();
    const quat world_rotation = leader_rotation * f.rotation;
    const vec3 world_position = leader->position() + leader_rotation * f.position;
    const vx::transform* parent = part->parent();
    // The target is worked out in world space and then brought into the parent's space by removing
    // its position and rotation. Scale is not divided out, and a part without a parent takes the
    // world values directly.
    const quat parent_inverse = parent ? inverse(parent->rotation()) : quat::identity();
    part->set_local_rotation(parent_inverse * world_rotation);
    part->set_local_position(parent ? parent_inverse * (world_position - parent->position()) : world_position);
  }
}

VX_REGISTER_COMPONENT(pose_driver)

}  // namespace vx
