/*
 * Checks which contact call-ins reach the objects involved, and how often. Scenes are built from
 * colliders and bodies with a contact_log beside them; objects are moved or left to fall, the
 * world is stepped, and the recorded lines are compared as a complete list, so a repeated or stray
 * event fails as surely as a missing one. The trigger tests share a kinematic mover that is placed
 * by hand, while the collision tests mostly let gravity do the work.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

using namespace vx;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vx_test::contact_log;
using vx_test::physics_test;
using vx_test::scene_kit;

namespace {

/// A static trigger zone at the origin and a kinematic ball that code moves in and out of it.
struct trigger_scene : scene_kit {
  // These members initialise in the order they are declared, after the world in the base. Each log
  // needs its object to exist first, so the order must stay.
  box_collider& zone = box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
  contact_log& zone_log = zone.object().add_component<contact_log>();
  rigid_body& mover = make_mover();
  contact_log& mover_log = mover.object().add_component<contact_log>();

  rigid_body& make_mover() {
    rigid_body& rb = ball("mover", {-5, 0, 0});
    rb.is_kinematic = true;
    return rb;
  }
  // Setting the position alone reports nothing; the step that follows finds the overlap and makes
  // the calls.
  void move_to(float x) {
    mover.transform().set_position({x, 0, 0});
    steps(1);
  }
};

class triggers : public ::testing::Test, public trigger_scene {};

TEST_F(triggers, enter_once_per_entry_and_exit_on_leaving) {
  steps(2);
  EXPECT_THAT(zone_log.take(), IsEmpty());
  move_to(0);
  EXPECT_THAT(zone_log.take(), ElementsAre("enter:mover"));
  EXPECT_THAT(mover_log.take(), ElementsAre("enter:zone"));
  // The zone spans -1 to 1, so at 0.3 the ball is still inside it.
  move_to(0.3f);
  steps(5);
  EXPECT_THAT(zone_log.take(), IsEmpty()) << "staying inside is not a new entry";
  move_to(5);
  EXPECT_THAT(zone_log.take(), ElementsAre("exit:mover"));
  EXPECT_THAT(mover_log.take(), ElementsAre("exit:zone"));
  steps(3);
  move_to(0);
  EXPECT_THAT(zone_log.take(), ElementsAre("enter:mover"));
}

TEST_F(triggers, exit_once_when_the_other_leaves_the_world) {
  struct row {
    const char* how;
    std::function<void(trigger_scene&)> leave;
  };
  const row rows[] = {
      {"collider disabled",
       [](trigger_scene& t) { t.mover.object().get_component<sphere_collider>()->set_enabled(false); }},
      {"object deactivated", [](trigger_scene& t) { t.mover.object().set_active(false); }},
      {"object destroyed", [](trigger_scene& t) { t.world.destroy(t.mover.object()); }},
  };
  for (const row& r : rows) {
    // A fresh scene per row, because leaving may destroy the mover and its log with it. For the
    // same reason the zone's log is the one checked.
    trigger_scene t;
    t.move_to(0);
    // Drops the line from entering, so that the exit is all that may remain.
    t.zone_log.take();
    r.leave(t);
    // Extra steps would reveal an exit that is reported again.
    t.steps(3);
    EXPECT_THAT(t.zone_log.take(), ElementsAre("exit:mover")) << r.how;
  }
}

TEST_F(triggers, static_shapes_never_report_each_other) {
  box("crate", {0.5f, 0, 0});  // overlaps the zone, but neither moves
  steps(3);
  EXPECT_THAT(zone_log.take(), IsEmpty());
}

TEST_F(triggers, a_character_controller_sets_them_off) {
  game_object& walker = object_at("walker", {-5, 0, 0});
  walker.add_component<character_controller>();
  steps(1);
  walker.get_component<character_controller>()->move({5, 0, 0});
  steps(1);
  EXPECT_THAT(zone_log.take(), ElementsAre("enter:walker"));
}

TEST_F(triggers, a_trigger_on_a_moving_body_meets_static_colliders) {
  box("wall", {10, 0, 0});
  collider& sensor = mover.object().add_component<sphere_collider>();
  sensor.set_is_trigger(true);
  // The sensor sits on the mover's own object, so this carries the solid ball along too. The
  // kinematic ball and the static wall report no hit, which leaves the trigger's line alone in the
  // log.
  sensor.transform().set_position({10, 0, 0});
  steps(1);
  EXPECT_THAT(mover_log.take(), ElementsAre("enter:wall")) << "the solid ball itself does not touch the wall";
}

using collisions = physics_test;

TEST_F(collisions, enter_once_when_a_falling_body_lands) {
  contact_log& ground_log = ground().object().add_component<contact_log>();
  rigid_body& falling = ball("ball", {0, 3, 0});
  contact_log& ball_log = falling.object().add_component<contact_log>();
  // The ball's centre drops 2.5 m, which takes about 0.71 s or 36 steps and ends at sqrt(2 * 9.81
  // * 2.5), about 7 m/s. The remaining steps let it settle and would show a second hit.
  steps(100);
  EXPECT_THAT(ball_log.lines, ElementsAre("hit:ground"));
  EXPECT_THAT(ground_log.lines, ElementsAre("hit:ball"));
  const collision& hit = ball_log.last_hit;
  EXPECT_EQ(hit.other_collider, ground_log.object().get_component<box_collider>());
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f) << "normal points from the ground to the ball";
  EXPECT_NEAR(hit.point.y, 0, 0.02f);
  EXPECT_GT(hit.relative_velocity.y, 5) << "the ball hit at about 7 m/s";
  // Each side receives the normal pointing towards itself, so the ground sees the opposite sign.
  EXPECT_NEAR(ground_log.last_hit.normal.y, -1, 1e-3f);
  EXPECT_NEAR(falling.transform().position().y, 0.5f, 0.02f) << "it rests on the ground";
}

TEST_F(collisions, reach_the_body_object_when_its_collider_is_on_a_child) {
  ground();
  game_object& crate = object_at("crate", {0, 3, 0});
  object_at("shell", {0, 3, 0}, 0, &crate.transform()).add_component<box_collider>();
  crate.add_component<rigid_body>();
  // The log is on the body's object, not on the shell that holds the collider.
  contact_log& crate_log = crate.add_component<contact_log>();
  steps(100);
  EXPECT_THAT(crate_log.lines, ElementsAre("hit:ground"));
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

TEST_F(collisions, ignored_layer_pairs_pass_through_each_other) {
  ground();
  physics.ignore_layer_collision(9, 0);
  rigid_body& ghost = ball("ghost", {0, 3, 0});
  ghost.object().set_layer(9);
  contact_log& log = ghost.object().add_component<contact_log>();
  steps(100);
  EXPECT_THAT(log.lines, IsEmpty());
  EXPECT_LT(ghost.transform().position().y, -5);
  // The pair was set as (9, 0) and is asked for as (0, 9): order does not matter.
  EXPECT_TRUE(physics.layer_collision_ignored(0, 9));
}

TEST_F(collisions, bad_layers_are_reported_and_change_nothing) {
  log_capture captured;
  physics.ignore_layer_collision(32, 0);
  EXPECT_TRUE(captured.contains("layer 32 is outside 0..31"));
  EXPECT_FALSE(physics.layer_collision_ignored(0, 31));
}

}  // namespace
