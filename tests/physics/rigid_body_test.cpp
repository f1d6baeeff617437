/*
 * Checks how rigid bodies answer to gravity, forces, freezing, drag, teleports and changes of
 * their flags. A typical test makes a ball, sets its fields, steps the world by fixed steps of
 * 0.02 s and compares the resulting pose or velocity with a value worked out by hand. Fields
 * written by code are taken up at the next step, so tests that push a body step once between
 * setting it up and pushing it.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace vx;
using vx_test::fixed_dt;
using vx_test::physics_test;

namespace {

using rigid_bodies = physics_test;

TEST_F(rigid_bodies, gravity_and_kinematic_flags_decide_who_falls) {
  struct row {
    bool use_gravity, kinematic, falls;
  };
  for (row r : {row{true, false, true}, row{false, false, false}, row{true, true, false}, row{false, true, false}}) {
    rigid_body& rb = ball("ball", {0, 10, 0});
    rb.use_gravity = r.use_gravity;
    rb.is_kinematic = r.kinematic;
    steps(50);  // one second
    float y = rb.transform().position().y;
    if (r.falls) {
      // The exact fall in one second is 4.905 m. Stepwise motion that updates speed before
      // position falls 9.81 * 0.0004 * 1275, about 5.0 m, which the tolerance allows for.
      EXPECT_NEAR(y, 10 - 0.5f * 9.81f, 0.15f) << "the pose is written back to the transform";
      EXPECT_NEAR(rb.velocity().y, -9.81f, 0.05f);
    } else {
      EXPECT_FLOAT_EQ(y, 10) << "gravity " << r.use_gravity << " kinematic " << r.kinematic;
    }
    world.destroy(rb.object());
  }
}

TEST_F(rigid_bodies, flags_changed_by_code_apply_at_the_next_step) {
  rigid_body& rb = ball("ball", {0, 10, 0});
  rb.is_kinematic = true;
  steps(10);
  EXPECT_FLOAT_EQ(rb.transform().position().y, 10);
  rb.is_kinematic = false;
  steps(10);
  EXPECT_LT(rb.transform().position().y, 10);
  float y = rb.transform().position().y;
  rb.use_gravity = false;
  // Turning gravity off does not remove the speed already gained, so it is cleared here; otherwise
  // the ball would keep sinking.
  rb.set_velocity({});
  steps(10);
  EXPECT_FLOAT_EQ(rb.transform().position().y, y);
}

TEST_F(rigid_bodies, force_modes_follow_mass_and_step_length) {
  struct row {
    force_mode mode;
    float expected_speed;  // after one step, for a push of 4 on a body of mass 2
  };
  // The expected speeds are 0.04, 0.08, 2 and 4: force and impulse are divided by the mass, while
  // force and acceleration are scaled by the step length.
  for (row r : {row{force_mode::force, 4 / 2.0f * fixed_dt}, row{force_mode::acceleration, 4 * fixed_dt},
                row{force_mode::impulse, 4 / 2.0f}, row{force_mode::velocity_change, 4}}) {
    rigid_body& rb = ball("ball", {0, 10, 0}, 2);
    rb.use_gravity = false;
    // Lets the mass and the gravity flag take effect before the push.
    steps(1);
    rb.add_force({4, 0, 0}, r.mode);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, r.expected_speed, 1e-4f) << "mode " << static_cast<int>(r.mode);
    world.destroy(rb.object());
  }
}

TEST_F(rigid_bodies, a_teleported_dynamic_body_carries_on_from_its_new_place) {
  rigid_body& rb = ball("ball", {0, 10, 0});
  rb.use_gravity = false;
  rb.set_velocity({1, 0, 0});
  steps(5);
  rb.transform().set_position({0, 20, 0});
  steps(1);
  EXPECT_NEAR(rb.transform().position().y, 20, 1e-4f);
  // By now the ball had drifted to x = 0.1. After the teleport to x = 0 one step at 1 m/s brings
  // it to 0.02, so the speed survives and the old place does not.
  EXPECT_NEAR(rb.transform().position().x, fixed_dt, 1e-4f);
}

TEST_F(rigid_bodies, explosion_pushes_away_and_upward_with_linear_falloff) {
  struct row {
    vec3 body;
    float radius, upwards;
    float expected_x, expected_y;  // velocity after a blast impulse of 10 at the origin, mass 1
  };
  const row rows[] = {
      {{3, 0, 0}, 10, 0, 7.5f, 0},                         // closest point 2.5 away: 75 % of the force, straight out
      {{6, 0, 0}, 10, 0, 4.5f, 0},                         // 5.5 away: 45 %
      {{3, 0, 0}, 10, 3, 7.5f * 0.7071f, 7.5f * 0.7071f},  // blast seen 3 lower: thrown up at 45 degrees
      {{3, 0, 0}, 0, 0, 10, 0},                            // no radius: full force at any distance
      {{12, 0, 0}, 10, 0, 0, 0},                           // out of reach
  };
  for (const row& r : rows) {
    rigid_body& rb = ball("ball", r.body);
    rb.use_gravity = false;
    steps(1);
    rb.add_explosion_force(10, {0, 0, 0}, r.radius, r.upwards, force_mode::impulse);
    // Read without another step: the impulse changes the velocity at once.
    EXPECT_NEAR(rb.velocity().x, r.expected_x, 0.01f) << "body at " << r.body.x << " up " << r.upwards;
    EXPECT_NEAR(rb.velocity().y, r.expected_y, 0.01f) << "body at " << r.body.x << " up " << r.upwards;
    world.destroy(rb.object());
  }
}

TEST_F(rigid_bodies, frozen_rotation_does_not_spin) {
  struct row {
    bool all, y_only;
    bool spins_about_y;
  };
  for (row r : {row{false, false, true}, row{true, false, false}, row{false, true, false}}) {
    rigid_body& rb = ball("ball", {0, 10, 0});
    rb.use_gravity = false;
    rb.freeze_rotation = r.all;
    rb.freeze_rotation_y = r.y_only;
    steps(1);
    // The same twist about y in each row, so the freeze flags alone make the difference.
    rb.add_torque({0, 1, 0}, force_mode::impulse);
    steps(1);
    EXPECT_EQ(std::abs(rb.angular_velocity().y) > 0.1f, r.spins_about_y) << "all " << r.all << " y " << r.y_only;
    world.destroy(rb.object());
  }
}

TEST_F(rigid_bodies, drag_slows_by_one_over_one_plus_drag_dt_per_step) {
  rigid_body& rb = ball("ball", {0, 10, 0});
  rb.use_gravity = false;
  rb.drag = 1;
  rb.set_velocity({10, 0, 0});
  steps(1);
  // 10 / 1.02 is about 9.80.
  EXPECT_NEAR(rb.velocity().x, 10 / (1 + fixed_dt), 0.01f);
}

TEST_F(rigid_bodies, a_kinematic_body_follows_its_transform_and_pushes_dynamic_ones) {
  ground();
  rigid_body& pusher = ball("pusher", {-2, 0.5f, 0});
  pusher.is_kinematic = true;
  rigid_body& pushed = ball("pushed", {0, 0.5f, 0});
  steps(5);
  // Fifty moves of 0.05 carry the pusher from -2 to 0.5. Two balls of radius 0.5 cannot be closer
  // than 1, so the other one ends near 1.5 or beyond; 1.2 leaves slack for overlap.
  for (int i = 0; i < 50; ++i) {
    pusher.transform().translate({0.05f, 0, 0});
    steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 0.5f, 1e-4f);
  EXPECT_GT(pushed.transform().position().x, 1.2f);
}

TEST_F(rigid_bodies, a_body_added_later_takes_over_the_static_colliders_below_it) {
  ground();
  game_object& crate = object_at("crate", {0, 3, 0});
  crate.add_component<box_collider>();
  // The lid spans 3.5 to 4, resting on the crate's top, and has no body of its own.
  object_at("lid", {0, 3.75f, 0}, 0, &crate.transform()).add_component<box_collider>().set_size({1, 0.5f, 1});
  steps(5);
  EXPECT_FLOAT_EQ(crate.transform().position().y, 3) << "static so far";
  rigid_body& rb = crate.add_component<rigid_body>();
  // The new body takes over the existing collider at once, before any step.
  EXPECT_EQ(crate.get_component<box_collider>()->attached_rigidbody(), &rb);
  steps(100);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
  rb.set_enabled(false);  // back to static geometry where it lies
  EXPECT_EQ(crate.get_component<box_collider>()->attached_rigidbody(), nullptr);
  raycast_hit hit;
  ASSERT_TRUE(physics.raycast({0, 5, 0}, {0, -1, 0}, 10, layers::all_layers, hit));
  EXPECT_EQ(hit.object->name(), "lid");
  // The crate rests with its centre at 0.5 and its top at 1, and the lid adds 0.5.
  EXPECT_NEAR(hit.point.y, 1.5f, 0.03f);
}

TEST_F(rigid_bodies, a_bad_mass_is_reported_once) {
  log_capture captured;
  rigid_body& rb = ball("ball", {0, 10, 0});
  rb.mass = -1;
  // Several steps with the same bad value must still give a single error.
  steps(3);
  EXPECT_EQ(captured.count(log_level::error), 1);
  EXPECT_TRUE(captured.contains("mass -1.000000 must be positive"));
}

}  // namespace
