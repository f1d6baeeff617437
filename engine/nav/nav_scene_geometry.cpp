/*
 * Walks the object tree from a root and adds one box per static solid collider to the nav
 * geometry. The area in force starts as by_slope and is passed down the recursion by value, so a
 * modifier changes its own subtree but not its siblings.
 */
#include "engine/nav/nav_scene_geometry.h"

#include "engine/core/game_object.h"
#include "engine/math/mat4.h"
#include "engine/nav/nav_modifier.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace vx {
namespace {

/// The exact local-to-world matrix, shear from rotated non-uniform parents included.
mat4 local_to_world(const vx::transform& t) {
  mat4 local = trs(t.local_position(), t.local_rotation(), t.local_scale());
  return t.parent() ? local_to_world(*t.parent()) * local : local;
}

/// The box a collider's shape fills or, for round shapes, fits in, in the object's local space.
vec3 box_size(const collider_shape& s) {
  switch (s.kind) {
    case shape_kind::box: return s.size;
    case shape_kind::sphere: return vec3::one() * (2 * s.radius);
    case shape_kind::capsule: {
      vec3 size = vec3::one() * (2 * s.radius);
      // A capsule is never shorter than its diameter: on axis 1 with radius 0.5, height 2 gives a
      // 1 by 2 by 1 box, and height 0.6 gives 1 by 1 by 1.
      float length = std::max(s.height, 2 * s.radius);
      (s.axis == 0 ? size.x : s.axis == 2 ? size.z : size.y) = length;
      return size;
    }
  }
  return s.size;
}

bool is_static_solid(const collider& c) {
  if (!c.enabled() || c.is_trigger) return false;
  if (dynamic_cast<const character_controller*>(&c)) return false;
  return c.object().get_component_in_parent<rigid_body>() == nullptr;
}

void collect(const game_object& o, nav_area area, nav_geometry& out) {
  if (auto* m = o.get_component<nav_modifier>(); m && m->enabled()) area = m->area();
  std::vector<collider*> colliders = o.get_components<collider>();
  if (!colliders.empty()) {
    mat4 world = local_to_world(o.transform());
    for (const collider* c : colliders)
      if (is_static_solid(*c)) out.add_box(world, c->center, box_size(c->shape()), area);
  }
  for (const vx::transform* child : o.transform().children())
    if (child->object().active_in_hierarchy()) collect(child->object(), area, out);
}

}  // namespace

void collect_nav_geometry(const game_object& root, nav_geometry& out) {
  // collect() checks children before entering them but not the object it is given, so the root is
  // checked here.
  if (!root.active_in_hierarchy()) return;
  collect(root, nav_area::by_slope, out);
}

}  // namespace vx
