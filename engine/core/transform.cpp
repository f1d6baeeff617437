/*
 * Keeps a local pose and derives the world pose on demand by recursing up the parent chain, so
 * nothing in world space is stored. World setters convert the value into the parent's space and
 * pass it to the local setters, which raise the version. A parent's move therefore changes its
 * children's world pose without changing their versions. Parent and child lists mirror each other,
 * and set_parent updates both sides.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/math/quat.h"

namespace vx {

vec3 transform::local_euler_angles() const { return vx::euler_angles(local_rotation_); }

void transform::set_local_euler_angles(vec3 degrees) { set_local_rotation(quat::euler(degrees)); }

vec3 transform::position() const { return parent_ ? parent_->transform_point(local_position_) : local_position_; }

quat transform::rotation() const { return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_; }

vec3 transform::lossy_scale() const { return parent_ ? scale(parent_->lossy_scale(), local_scale_) : local_scale_; }

void transform::set_position(vec3 world) {
  set_local_position(parent_ ? parent_->inverse_transform_point(world) : world);
}

// World rotation is parent times local, so the parent's inverse goes on the left to solve for
// local.
void transform::set_rotation(quat world) { set_local_rotation(parent_ ? inverse(parent_->rotation()) * world : world); }

vec3 transform::euler_angles() const { return vx::euler_angles(rotation()); }

void transform::set_euler_angles(vec3 degrees) { set_rotation(quat::euler(degrees)); }

void transform::set_position_and_rotation(vec3 world_position, quat world_rotation) {
  set_position(world_position);
  set_rotation(world_rotation);
}

void transform::translate(vec3 delta, bool local_space) {
  set_position(position() + (local_space ? rotation() * delta : delta));
}

void transform::rotate(vec3 euler_degrees, bool local_space) {
  quat r = quat::euler(euler_degrees);
  // Multiplying on the right turns about the object's own axes; on the left, below, about the
  // world's.
  if (local_space)
    set_local_rotation(local_rotation_ * r);
  else
    set_rotation(r * rotation());
}

void transform::look_at(vec3 target, vec3 world_up) {
  vec3 dir = target - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
  // is.
  if (dir.sqr_length() < 1e-12f) return;
  set_rotation(quat::look_rotation(dir, world_up));
}

vec3 transform::transform_point(vec3 local) const {
  vec3 p = local_rotation_ * scale(local_scale_, local) + local_position_;
  return parent_ ? parent_->transform_point(p) : p;
}

vec3 transform::inverse_transform_point(vec3 world) const {
  vec3 p = parent_ ? parent_->inverse_transform_point(world) : world;
  // Undoes transform_point in reverse order: offset, rotation, then scale. An axis with zero scale
  // yields 0, so (4, 3, 5) under scale (2, 0, 1) gives (2, 0, 5).
  vec3 unrotated = inverse(local_rotation_) * (p - local_position_);
  auto safe_div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safe_div(unrotated.x, local_scale_.x), safe_div(unrotated.y, local_scale_.y),
          safe_div(unrotated.z, local_scale_.z)};
}

vec3 transform::inverse_transform_direction(vec3 world) const { return inverse(rotation()) * world; }

void transform::set_parent(transform* new_parent, bool keep_world_pose) {
  if (new_parent == parent_) return;
  if (new_parent && (new_parent == this || new_parent->is_child_of(*this))) return;  // would make a cycle
  // Read before detaching, because these getters go through the old parent.
  vec3 world_position = position();
  quat world_rotation = rotation();
  vec3 world_scale = lossy_scale();
  detach_from_parent();
  parent_ = new_parent;
  if (parent_) parent_->children_.push_back(this);
  if (keep_world_pose) {
    set_position(world_position);
    set_rotation(world_rotation);
    vec3 parent_scale = parent_ ? parent_->lossy_scale() : vec3::one();
    // A world scale of 6 under a parent scale of 2 becomes 3 locally; under 0 the 6 is stored
    // undivided.
    auto safe_div = [](float a, float b) { return b != 0 ? a / b : a; };
    set_local_scale({safe_div(world_scale.x, parent_scale.x), safe_div(world_scale.y, parent_scale.y),
                     safe_div(world_scale.z, parent_scale.z)});
  }
  // Needed when the pose isn't kept, since no setter has run then. Otherwise one call raises the
  // version several times, so compare versions for difference, not by count.
  touch();
  owner_->hierarchy_changed();
}

void transform::detach_from_parent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

transform& transform::root() {
  transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

transform* transform::find(std::string_view path) const {
  const transform* at = this;
  // Each part is matched against direct children only, and the first of several equal names wins
  // with no backtracking. An empty path gives null.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const transform* next = nullptr;
    for (const transform* c : at->children_)
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<transform*>(at);
}

// The walk starts at this transform itself, so it counts as its own child; set_parent allows for
// that.
bool transform::is_child_of(const transform& other) const {
  for (const transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

size_t transform::sibling_index() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace vx
