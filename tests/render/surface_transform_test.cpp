// Surface matrices: the world matrix agrees with the transform hierarchy even where parents shear their
// children, and normals stay perpendicular to the surface under any scale.
#include "engine/render/surface_transform.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using vx::vec3;

using surface_transform = render_world;

TEST_F(surface_transform, the_world_matrix_moves_points_as_the_hierarchy_does) {
  vx::game_object& hull = world.create_object("hull");
  hull.transform().set_position_and_rotation({10, 0, 5}, vx::quat::euler({0, 30, 0}));
  hull.transform().set_local_scale({3, 1, 0.5f});
  vx::game_object& turret = world.create_object("turret", &hull.transform());
  turret.transform().set_local_position({0.5f, 2, -1});
  turret.transform().set_local_rotation(vx::quat::euler({20, 45, 10}));  // rotated inside a squashed parent: shear
  turret.transform().set_local_scale({1, 2, 1});
  const vx::mat4 m = vx::world_matrix(turret.transform());
  for (vec3 p : {vec3{}, vec3{1, 0, 0}, vec3{0, 1, 0}, vec3{0.3f, -0.7f, 2}})
    expect_near(vx::multiply_point(m, p), turret.transform().transform_point(p), 1e-4f);
}

TEST(normal_matrix, keeps_normals_perpendicular_to_the_surface_and_knows_a_mirror) {
  struct {
    const char* what;
    vx::mat4 model;
    bool mirrored;
  } const cases[] = {
      {"rotated only", vx::trs({1, 2, 3}, vx::quat::euler({10, 70, -20}), {1, 1, 1}), false},
      {"squashed", vx::trs({}, vx::quat::euler({0, 0, 35}), {4, 0.25f, 1}), false},
      {"sheared",
       vx::trs({}, vx::quat::euler({0, 40, 0}), {3, 1, 1}) * vx::trs({}, vx::quat::euler({30, 0, 15}), {1, 2, 1}),
       false},
      {"mirrored", vx::trs({}, vx::quat::euler({0, 20, 0}), {-1, 2, 1}), true},
  };
  // A surface patch: its normal and two directions along it.
  const vec3 n = vx::normalize(vec3{1, 2, -0.5f});
  const vec3 along1 = vx::normalize(vx::cross(n, {0, 0, 1})), along2 = vx::cross(n, along1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const vx::normal_basis basis = vx::normal_matrix(c.model);
    const vec3 world_normal = basis * n;
    EXPECT_NEAR(vx::dot(world_normal, vx::multiply_direction(c.model, along1)), 0, 1e-4f);
    EXPECT_NEAR(vx::dot(world_normal, vx::multiply_direction(c.model, along2)), 0, 1e-4f);
    // It must still point out of the side it pointed out of, mirrored or not.
    EXPECT_GT(vx::dot(world_normal, vx::multiply_direction(c.model, n)), 0);
    EXPECT_EQ(basis.mirrored, c.mirrored);
  }
}

}  // namespace
}  // namespace render_test
