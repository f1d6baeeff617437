/*
 * Guards the names that content relies on: each row finds a component type by its registered name
 * and then looks up one field in it. Renaming or unregistering a listed field makes its row fail.
 */
#include <gtest/gtest.h>

#include "engine/core/component_type.h"
#include "engine/physics/shape_colliders.h"

namespace {

// Content configures physics components by field name; every field it may set must be registered.
TEST(physics_content, every_setting_is_reachable_by_name) {
  struct row {
    const char* type;
    const char* field;
  };
  const row rows[] = {
      {"box_collider", "size"},
      {"box_collider", "is_trigger"},
      {"box_collider", "center"},
      {"sphere_collider", "radius"},
      {"capsule_collider", "radius"},
      {"capsule_collider", "height"},
      {"capsule_collider", "direction"},
      {"mesh_collider", "size"},
      {"mesh_collider", "convex"},
      {"rigid_body", "mass"},
      {"rigid_body", "drag"},
      {"rigid_body", "angular_drag"},
      {"rigid_body", "use_gravity"},
      {"rigid_body", "is_kinematic"},
      {"rigid_body", "freeze_rotation"},
      {"rigid_body", "freeze_rotation_x"},
      {"character_controller", "height"},
      {"character_controller", "radius"},
      {"character_controller", "center"},
      {"character_controller", "slope_limit"},
      {"character_controller", "step_offset"},
  };
  for (const row& r : rows) {
    const vx::component_type* t = vx::find_component_type(r.type);
    // The type is dereferenced on the next line, so an unknown name has to stop the test. A
    // missing field merely fails its own row, and the rows after it are still checked.
    ASSERT_NE(t, nullptr) << r.type;
    EXPECT_NE(t->find_field(r.field), nullptr) << r.type << "." << r.field;
  }
}

}  // namespace
