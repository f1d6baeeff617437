/*
 * Moves a capsule character frame by frame and checks where it ends up on the ground, against a
 * wall and at steps, and also that a disabled one stays put and that rays find it. make() lays the
 * ground and places the walker; walk() then alternates one move() with one physics step, so
 * distance covered is the step times the frame count.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace vx;
using vx_test::physics_test;

namespace {

/// Ground at y = 0 and a controller (height 2, radius 0.5) standing with its centre at `start`.
class controllers : public physics_test {
 public:
  character_controller& make(vec3 start) {
    // Every call adds another ground box, so a test that calls make() in a loop has to destroy the
    // old one.
    ground();
    auto& cc = object_at("walker", start).add_component<character_controller>();
    return cc;
  }
  /// Moves by `step` per frame, with a little gravity, for `frames` frames.
  void walk(character_controller& cc, vec3 step, int frames) {
    for (int i = 0; i < frames; ++i) {
      cc.move(step + vec3{0, -0.1f, 0});
      steps(1);
    }
  }
};

TEST_F(controllers, fall_to_stand_on_the_ground) {
  character_controller& cc = make({0, 3, 0});
  // The pull of 0.1 per frame could cover 4 m in 40 frames, twice the 2 m drop to a centre height
  // of 1.
  walk(cc, {}, 40);
  EXPECT_NEAR(cc.transform().position().y, 1, 0.03f);
  EXPECT_TRUE(cc.is_grounded());
  EXPECT_NEAR(cc.velocity().length(), 0, 0.05f);
}

TEST_F(controllers, slide_along_a_wall) {
  character_controller& cc = make({0, 1.01f, 0});
  box("wall", {2.5f, 2, 0}, {1, 4, 40});  // its face at x = 2
  walk(cc, {0.2f, 0, 0.2f}, 30);
  vec3 p = cc.transform().position();
  // The wall's face at x = 2 less the radius of 0.5; along z the full 30 * 0.2 = 6 remains.
  EXPECT_NEAR(p.x, 1.5f, 0.03f) << "stopped by the wall";
  EXPECT_GT(p.z, 5.5f) << "kept moving along it";
  EXPECT_TRUE(cc.flags() & collision_flags::sides);
  EXPECT_TRUE(cc.is_grounded());
}

TEST_F(controllers, climb_low_steps_but_not_high_ones) {
  struct row {
    float step_height;
    bool climbs;
  };
  for (row r : {row{0.2f, true}, row{0.6f, false}}) {
    character_controller& cc = make({0, 1.01f, 0});
    box_collider& step = box("step", {0, r.step_height / 2, 3}, {4, r.step_height, 2});  // near edge at z = 2
    // Unhindered, the walker covers 4 m; a step it cannot climb stops its centre one radius short
    // of the edge, at z = 1.5.
    walk(cc, {0, 0, 0.1f}, 40);
    vec3 p = cc.transform().position();
    if (r.climbs) {
      EXPECT_GT(p.z, 2.5f) << r.step_height;
      EXPECT_NEAR(p.y, 1 + r.step_height, 0.03f) << r.step_height;
    } else {
      EXPECT_NEAR(p.z, 1.5f, 0.05f) << r.step_height;
      EXPECT_NEAR(p.y, 1, 0.03f) << r.step_height;
    }
    world.destroy(cc.object());
    world.destroy(step.object());
    world.destroy(*world.find("ground"));
  }
}

TEST_F(controllers, move_while_disabled_is_reported) {
  character_controller& cc = make({0, 1, 0});
  cc.set_enabled(false);
  log_capture captured;
  EXPECT_EQ(cc.move({1, 0, 0}), collision_flags::none);
  EXPECT_TRUE(captured.contains("move() needs the controller enabled"));
  EXPECT_FLOAT_EQ(cc.transform().position().x, 0);
}

TEST_F(controllers, rays_hit_the_capsule) {
  character_controller& cc = make({0, 1, 5});
  raycast_hit hit;
  ASSERT_TRUE(physics.raycast({0, 1, 0}, {0, 0, 1}, 10, layers::all_layers, hit));
  EXPECT_EQ(hit.collider, &cc);
  EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
}

}  // namespace
