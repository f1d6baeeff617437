// Position, rotation and scale of an object, local to its parent, and the parent-child hierarchy.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace vx {

class game_object;

/// Every object has exactly one transform; it is owned by the object and destroyed with it.
class transform final : public object_base {
 public:
  explicit transform(game_object& owner) : owner_(&owner) {}

  game_object& object() const { return *owner_; }

  vec3 local_position() const { return local_position_; }
  quat local_rotation() const { return local_rotation_; }
  vec3 local_scale() const { return local_scale_; }
  void set_local_position(vec3 p) {
    local_position_ = p;
    touch();
  }
  void set_local_rotation(quat r) {
    local_rotation_ = r;
    touch();
  }
  void set_local_scale(vec3 s) {
    local_scale_ = s;
    touch();
  }
  vec3 local_euler_angles() const;
  void set_local_euler_angles(vec3 degrees);

  vec3 position() const;
  quat rotation() const;
  /// World scale, ignoring any shear a rotated parent with non-uniform scale would add.
  vec3 lossy_scale() const;
  void set_position(vec3 world);
  void set_rotation(quat world);
  vec3 euler_angles() const;
  void set_euler_angles(vec3 degrees);
  /// Sets world position and rotation in one go.
  void set_position_and_rotation(vec3 world_position, quat world_rotation);

  vec3 forward() const { return rotation() * vec3::forward(); }
  vec3 right() const { return rotation() * vec3::right(); }
  vec3 up() const { return rotation() * vec3::up(); }

  /// Moves by `delta` in world space, or in local axes when `local_space`.
  void translate(vec3 delta, bool local_space = false);
  /// Rotates by Euler angles, about the local axes (self) or the world axes.
  void rotate(vec3 euler_degrees, bool local_space = true);
  /// Turns so that forward points at `target`, with up as close to `world_up` as it can be.
  void look_at(vec3 target, vec3 world_up = vec3::up());

  vec3 transform_point(vec3 local) const;
  vec3 inverse_transform_point(vec3 world) const;
  vec3 transform_direction(vec3 local) const { return rotation() * local; }
  vec3 inverse_transform_direction(vec3 world) const;

  transform* parent() const { return parent_; }
  /// Reparents; with `keep_world_pose` the object stays where it is in the world.
  void set_parent(transform* new_parent, bool keep_world_pose = true);
  transform& root();
  size_t child_count() const { return children_.size(); }
  transform& child(size_t i) const { return *children_[i]; }
  const std::vector<transform*>& children() const { return children_; }
  /// A descendant by name, or by a path of names separated by '/'; null when there is none.
  transform* find(std::string_view path) const;
  bool is_child_of(const transform& other) const;
  /// Index among the parent's children.
  size_t sibling_index() const;

  /// Bumped whenever this transform's local pose changes; services compare it to notice moves.
  uint32_t version() const { return version_; }

 private:
  void touch() { ++version_; }
  void detach_from_parent();

  game_object* owner_;
  transform* parent_ = nullptr;
  std::vector<transform*> children_;
  vec3 local_position_;
  quat local_rotation_;
  vec3 local_scale_ = vec3::one();
  uint32_t version_ = 0;
};

}  // namespace vx
