// The primitive colliders content puts on objects: box, sphere, capsule, and the mesh collider, which is a
// box for now.
#pragma once
#include "engine/physics/collider.h"

namespace vx {

/// A box of `size` around the centre, turned with the object.
class box_collider : public collider {
  VX_COMPONENT(box_collider)

 public:
  /// Edge lengths in local space.
  vec3 size = vec3::one();

  collider_shape shape() const override;
  /// Changes the size and applies it at once.
  void set_size(vec3 edges);
};

/// A sphere of `radius` around the centre; the largest axis of the object's scale scales it.
class sphere_collider : public collider {
  VX_COMPONENT(sphere_collider)

 public:
  float radius = 0.5f;

  collider_shape shape() const override;
  /// Changes the radius and applies it at once.
  void set_radius(float r);
};

/// A capsule of `height` (tip to tip) and `radius` along one local axis.
class capsule_collider : public collider {
  VX_COMPONENT(capsule_collider)

 public:
  float radius = 0.5f;
  float height = 2;
  /// The local axis the capsule runs along: 0 = x, 1 = y, 2 = z.
  int direction = 1;

  collider_shape shape() const override;
  /// Changes radius, height and axis together and applies them at once.
  void set_dimensions(float r, float h, int axis);
};

/// A collider that stands for the object's mesh. Meshes are not read yet: the shape is a box of `size`
/// around the centre (the mesh's bounds, set by content), whether `convex` is set or not.
class mesh_collider : public collider {
  VX_COMPONENT(mesh_collider)

 public:
  /// Edge lengths of the box that stands in for the mesh.
  vec3 size = vec3::one();
  /// Kept for content; a convex and a concave mesh are both the box today.
  bool convex = false;

  collider_shape shape() const override;
  bool is_mesh_collider() const override { return true; }
};

}  // namespace vx
