// The base of every collider: trigger flag, centre offset, the body it belongs to and its world bounds.
// A collider takes part in physics while it is enabled on an active object; its shape follows its object's
// world pose and lossy scale, and its layer is the object's layer.
#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/math/bounds.h"
#include "engine/math/vec.h"

namespace vx {

class rigid_body;
namespace physics_detail {
class physics_scene;
struct collider_entry;
}  // namespace physics_detail

/// The kinds of primitive a collider can be made of.
enum class shape_kind { box, sphere, capsule };

/// A collider's shape in its object's local space, before the object's scale is applied.
struct collider_shape {
  shape_kind kind = shape_kind::box;
  /// Box edge lengths.
  vec3 size = vec3::one();
  /// Sphere or capsule radius.
  float radius = 0.5f;
  /// Capsule length from tip to tip.
  float height = 2;
  /// Capsule axis: 0 = x, 1 = y, 2 = z.
  int axis = 1;
};

/// A shape that takes part in contacts and queries; derive box_collider and friends from it.
class collider : public component {
  VX_COMPONENT(collider)

 public:
  /// A trigger reports overlaps (on_trigger_enter/exit) but nothing bounces off it.
  bool is_trigger = false;
  /// Offset of the shape's centre in the object's local space.
  vec3 center;

  /// The shape to build; fields read here may be changed at run time through refresh().
  virtual collider_shape shape() const = 0;
  /// Mesh colliders say so; game code sometimes treats them differently.
  virtual bool is_mesh_collider() const { return false; }

  /// The rigid body this collider moves with (its own object's or the nearest ancestor's), or null for
  /// static geometry and while the collider is not in the world.
  rigid_body* attached_rigidbody() const;
  /// The world-space box around the shape as physics sees it now (zero size while not in the world).
  vx::bounds bounds() const;
  /// Whether the collider currently takes part in physics.
  bool in_world() const { return entry_ != nullptr; }

  /// Rebuilds the shape after its fields were changed by code while the collider is in the world.
  void refresh();
  /// Changes the trigger flag and applies it at once.
  void set_is_trigger(bool trigger);
  /// Changes the centre offset and applies it at once.
  void set_center(vec3 offset);

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 protected:
  /// The physics scene's record of this collider while it is in the world.
  physics_detail::collider_entry* entry() const { return entry_; }

 private:
  friend class physics_detail::physics_scene;
  physics_detail::collider_entry* entry_ = nullptr;
};

}  // namespace vx
