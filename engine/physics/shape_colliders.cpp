/*
 * Lists the fields each primitive collider exposes to reflection and builds its collider_shape
 * from them. The fields are the single source: shape() makes a fresh value from them on every
 * call, and the setters write them before calling refresh().
 */
#include "engine/physics/shape_colliders.h"

namespace vx {

void box_collider::describe(type_builder<box_collider>& t) {
  t.inherits<collider>().field<&box_collider::size>("size");
}

collider_shape box_collider::shape() const { return {shape_kind::box, size}; }

void box_collider::set_size(vec3 edges) {
  size = edges;
  refresh();
}

void sphere_collider::describe(type_builder<sphere_collider>& t) {
  t.inherits<collider>().field<&sphere_collider::radius>("radius");
}

// The size slot comes before the radius in the initialiser, so it is filled with ones just to
// reach it.
collider_shape sphere_collider::shape() const { return {shape_kind::sphere, vec3::one(), radius}; }

void sphere_collider::set_radius(float r) {
  radius = r;
  refresh();
}

void capsule_collider::describe(type_builder<capsule_collider>& t) {
  t.inherits<collider>()
      .field<&capsule_collider::radius>("radius")
      .field<&capsule_collider::height>("height")
      .field<&capsule_collider::direction>("direction");
}

collider_shape capsule_collider::shape() const { return {shape_kind::capsule, vec3::one(), radius, height, direction}; }

// All three fields are written before the single refresh(), so it never sees a new radius beside
// an old height or axis.
void capsule_collider::set_dimensions(float r, float h, int axis) {
  radius = r;
  height = h;
  direction = axis;
  refresh();
}

void mesh_collider::describe(type_builder<mesh_collider>& t) {
  t.inherits<collider>().field<&mesh_collider::size>("size").field<&mesh_collider::convex>("convex");
}

collider_shape mesh_collider::shape() const { return {shape_kind::box, size}; }

VX_REGISTER_COMPONENT(box_collider)
VX_REGISTER_COMPONENT(sphere_collider)
VX_REGISTER_COMPONENT(capsule_collider)
VX_REGISTER_COMPONENT(mesh_collider)

}  // namespace vx
