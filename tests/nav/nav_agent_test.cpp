// Agents walking a small level: round a wall to the destination, stopping, resuming, following the
// ground, and leaving the service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "nav_level.h"

using namespace vx;
using vx_test::footprint;
using vx_test::frame;

namespace {

// Most tests build the mesh of a walled level, place an agent at `start`, send it to `goal` and
// step the world, then compare its position, velocity and path state. The straight way between the
// two points is 10 m but crosses the wall, so a walk has to bend round an end of it. Geometry must
// be in place before build(), since the mesh is made from the colliders present then. A second,
// parameterised suite uses the same level without the wall and checks height on raised ground
// instead.
class nav_agent : public ::testing::Test, protected vx_test::nav_level {
 protected:
  // The initialiser also puts the wall into the level. The nav_level base is constructed first, so
  // the box stands before any test builds the mesh.
  footprint blocked = wall();
  vec3 start{-5, 0, 0};
  vec3 goal{5, 0, 0};
};

TEST_F(nav_agent, walks_round_the_wall_and_stops_at_the_destination) {
  build();
  nav_mesh_agent& a = agent(start);
  ASSERT_TRUE(a.set_destination(goal));
  // The path is worked out within set_destination(), so no frame is needed before it can be used.
  EXPECT_FALSE(a.path_pending());
  float last_speed = 0;
  float t = walk(a, [&](vec3 p) {
    // A failed ASSERT here leaves only the lambda; the walk itself goes on.
    ASSERT_FALSE(blocked.contains(p)) << "inside the wall at " << p.x << ", " << p.z;
    // Keeps the last speed that was not zero, which shows whether the agent slowed down or halted
    // from full speed.
    if (a.velocity() != vec3{}) last_speed = a.velocity().length();
  });
  // The way round is about 2 * sqrt(25 + 36) = 15.6 m, or 4.5 s at full speed, so the limit leaves
  // room for speeding up and braking.
  EXPECT_LT(t, 10) << "about 16 m at 3.5 m/s";
  EXPECT_LT(last_speed, 1) << "brakes before it stops";
  EXPECT_FALSE(a.has_path());
  EXPECT_EQ(a.velocity(), vec3{});
  EXPECT_LT(distance(a.transform().position(), goal), 0.05f);
  vec3 rest = a.transform().position();
  seconds(1);
  EXPECT_EQ(a.transform().position(), rest) << "stays where it stopped";
}

TEST_F(nav_agent, stops_short_by_the_stopping_distance_and_keeps_its_walk) {
  build();
  nav_mesh_agent& a = agent(start);
  a.stopping_distance = 2;
  ASSERT_TRUE(a.set_destination(goal));
  walk(a);
  EXPECT_EQ(a.velocity(), vec3{});
  // Unlike an arrival at the goal itself, resting at the stopping distance keeps the path, so
  // walk() ends on zero velocity and remaining distance here.
  EXPECT_TRUE(a.has_path());
  EXPECT_NEAR(a.remaining_distance(), 2, 0.05f);
  EXPECT_NEAR(distance(a.transform().position(), goal), 2, 0.05f);
}

TEST_F(nav_agent, remaining_distance_follows_the_bend_and_shrinks) {
  build();
  nav_mesh_agent& a = agent(start);
  ASSERT_TRUE(a.set_destination(goal));
  float before = a.remaining_distance();
  EXPECT_GT(before, 2 * std::sqrt(5.0f * 5.0f + 6.0f * 6.0f) - 0.1f) << "round the wall's end, not through it";
  EXPECT_GT(a.path_corners().size(), 2u);
  seconds(1);
  float after = a.remaining_distance();
  // One second at 3.5 m/s covers at most 3.5 m; the lower bound of 2 m allows for the start from
  // rest.
  EXPECT_LT(after, before - 2);
  EXPECT_GT(after, before - 3.6f) << "no faster than its speed";
}

TEST_F(nav_agent, a_stopped_agent_holds_still_and_walks_on_when_resumed) {
  build();
  nav_mesh_agent& a = agent(start);
  ASSERT_TRUE(a.set_destination(goal));
  seconds(1);
  a.set_is_stopped(true);
  // Taken right after the stop and compared exactly below, so even a short braking slide would
  // fail.
  vec3 held = a.transform().position();
  float remaining = a.remaining_distance();
  seconds(1);
  EXPECT_EQ(a.transform().position(), held);
  EXPECT_EQ(a.velocity(), vec3{});
  EXPECT_TRUE(a.has_path());
  EXPECT_FLOAT_EQ(a.remaining_distance(), remaining);
  a.set_is_stopped(false);
  walk(a);
  EXPECT_LT(distance(a.transform().position(), goal), 0.05f);
}

TEST_F(nav_agent, reset_path_stops_the_agent_and_clears_its_walk) {
  build();
  nav_mesh_agent& a = agent(start);
  ASSERT_TRUE(a.set_destination(goal));
  seconds(1);
  a.reset_path();
  EXPECT_FALSE(a.has_path());
  // A stopped agent keeps its remaining distance; a reset one has none.
  EXPECT_EQ(a.remaining_distance(), 0);
  vec3 held = a.transform().position();
  seconds(1);
  EXPECT_EQ(a.transform().position(), held);
  EXPECT_EQ(a.velocity(), vec3{});
}

TEST_F(nav_agent, time_scale_zero_freezes_agents) {
  build();
  nav_mesh_agent& a = agent(start);
  ASSERT_TRUE(a.set_destination(goal));
  seconds(0.5f);
  world.set_time_scale(0);
  vec3 held = a.transform().position();
  seconds(1);
  EXPECT_EQ(a.transform().position(), held);
  world.set_time_scale(1);
  // No new destination is given: the walk must have survived the freeze.
  seconds(0.5f);
  EXPECT_GT(distance(a.transform().position(), held), 0.5f);
}

TEST_F(nav_agent, faces_where_it_walks) {
  build();
  nav_mesh_agent& a = agent(start);
  ASSERT_TRUE(a.set_destination(goal));
  seconds(1.5f);
  vec3 heading = normalize(vec3{a.velocity().x, 0, a.velocity().z});
  // Guards the heading above, which means little when the agent hardly moves.
  ASSERT_GT(a.velocity().length(), 1);
  // A dot product of 0.95 allows about 18 degrees between facing and heading.
  EXPECT_GT(dot(a.transform().forward(), heading), 0.95f);
  a.update_rotation = false;
  quat kept = a.transform().rotation();
  // After 3 s in all the agent has covered at most 10.5 m of some 15.6 m, so it is still walking
  // while its rotation must stay put.
  seconds(1.5f);
  EXPECT_EQ(a.transform().rotation(), kept);
}

TEST_F(nav_agent, an_unreachable_destination_leads_to_the_nearest_reachable_point) {
  build();
  nav_mesh_agent& a = agent(start);
  ASSERT_TRUE(a.set_destination({0, 1, 0}));  // inside the wall
  // Half the wall's thickness plus the agent radius, 0.5 + 0.4. destination() gives the point
  // actually headed for, not the one asked for.
  EXPECT_NEAR(std::fabs(a.destination().x), 0.9f, 0.15f) << "beside the wall, either side";
  walk(a);
  EXPECT_LT(distance(a.transform().position(), a.destination()), 0.05f);
  EXPECT_FALSE(a.set_destination({0, 0, 60})) << "nowhere near the mesh";
}

TEST_F(nav_agent, snaps_onto_the_mesh_when_enabled_and_stands_base_offset_above_it) {
  build();
  struct row {
    vec3 at;
    float base_offset;
    vec3 expected;
  };
  for (row r : {row{{3, 2, 3}, 0, {3, 0, 3}}, row{{3, 2, 3}, 1, {3, 1, 3}}, row{{22, 0, 3}, 0, {19.5f, 0, 3}}}) {
    nav_mesh_agent& a = agent(r.at);
    // The snap happens on enabling, so the offset is set while the agent is off and takes effect
    // when it comes back on.
    a.set_enabled(false);
    a.base_offset = r.base_offset;
    a.set_enabled(true);
    EXPECT_TRUE(a.is_on_nav_mesh());
    vec3 p = a.transform().position();
    EXPECT_LT(distance(p, r.expected), 0.15f) << p.x << " " << p.y << " " << p.z;
  }
}

TEST_F(nav_agent, moved_by_code_it_walks_on_from_where_it_was_put) {
  build();
  nav_mesh_agent& a = agent(start);
  ASSERT_TRUE(a.set_destination(goal));
  seconds(0.5f);
  a.transform().set_position({8, 0, -8});
  world.step(frame);
  // One frame of walking is at most about 0.06 m; the rest of the allowance is for settling on the
  // mesh. An agent that ignored the move would be back near the start.
  EXPECT_LT(distance(a.transform().position(), {8, 0, -8}), 0.2f);
  EXPECT_TRUE(a.has_path());
  walk(a);
  EXPECT_LT(distance(a.transform().position(), goal), 0.05f);
}

TEST_F(nav_agent, warp_moves_it_and_drops_its_walk) {
  build();
  nav_mesh_agent& a = agent(start);
  ASSERT_TRUE(a.set_destination(goal));
  EXPECT_TRUE(a.warp({8, 0.5f, 8}));
  EXPECT_FALSE(a.has_path());
  EXPECT_LT(distance(a.transform().position(), {8, 0, 8}), 0.1f);
  // The ground ends at 20 m, so this point is far from any mesh.
  EXPECT_FALSE(a.warp({100, 0, 100}));
  EXPECT_LT(distance(a.transform().position(), {8, 0, 8}), 0.1f) << "a failed warp leaves it be";
}

TEST_F(nav_agent, disabled_and_destroyed_agents_leave_the_service) {
  build();
  nav_mesh_agent& a = agent(start, "a");
  nav_mesh_agent& b = agent({-5, 0, 3}, "b");
  navigation& nav = world.service<navigation>();
  ASSERT_EQ(nav.agent_count(), 2u);
  ASSERT_TRUE(a.set_destination(goal));
  a.set_enabled(false);
  EXPECT_FALSE(a.has_path()) << "disabling drops the walk";
  EXPECT_EQ(nav.agent_count(), 1u);
  vec3 held = a.transform().position();
  seconds(0.5f);
  EXPECT_EQ(a.transform().position(), held);
  world.destroy(b.object());
  // The destroyed agent's place in the service is checked only after a frame has run.
  world.step(frame);
  EXPECT_EQ(nav.agent_count(), 0u);
  // Enabling registers the agent again, but its old walk is gone, so a new destination is set.
  a.set_enabled(true);
  EXPECT_EQ(nav.agent_count(), 1u);
  EXPECT_TRUE(a.set_destination(goal));
}

TEST_F(nav_agent, set_destination_without_a_mesh_or_while_disabled_is_refused_with_a_reason) {
  nav_mesh_agent& a = agent(start);
  surface.set_enabled(false);  // no surface to build from
  {
    // The block ends this capture before the next one starts, so each message is looked for only
    // in its own refusal.
    log_capture log;
    EXPECT_FALSE(a.set_destination(goal));
    EXPECT_TRUE(log.contains("no nav mesh"));
  }
  surface.set_enabled(true);
  // With a mesh in place, being disabled is the only reason left for the second refusal.
  build();
  a.set_enabled(false);
  log_capture log;
  EXPECT_FALSE(a.set_destination(goal));
  EXPECT_TRUE(log.contains("enabled agent"));
}

TEST_F(nav_agent, asking_for_a_walk_before_the_level_starts_builds_its_mesh) {
  // Before the first frame the surface has not run start(); the agent's request builds the mesh.
  nav_mesh_agent& a = agent(start);
  // Adding an agent does not build the mesh by itself; the request on the next line does.
  EXPECT_FALSE(surface.built());
  EXPECT_TRUE(a.set_destination(goal));
  EXPECT_TRUE(surface.built());
  walk(a);
  EXPECT_LT(distance(a.transform().position(), goal), 0.05f);
}

/// Raised ground the agent walks onto on its way along +x at z = 0, and the true height of its top.
struct raised_ground {
  const char* name;
  vec3 center;
  vec3 size;
  float degrees;  // turn about z, raising the +x end
  vec3 goal;
  // A plain function pointer, so the lambdas given for it cannot capture anything.
  float (*height_at)(float x);
  /// How far along x the mesh may smooth a change of height.
  float smoothing;
};

class nav_agent_on_raised_ground : public ::testing::TestWithParam<raised_ground>, protected vx_test::nav_level {};

TEST_P(nav_agent_on_raised_ground, follows_the_ground_height) {
  const raised_ground& g = GetParam();
  box(g.name, g.center, g.size, quat::euler(0, 0, g.degrees));
  build();
  nav_mesh_agent& a = agent({-10, 0, 0});
  ASSERT_TRUE(a.set_destination(g.goal));
  walk(a, [&](vec3 p) {
    // The agent may be at any height the ground has within `smoothing` either side, plus 0.1 m. On
    // the step at x = 0.5 the ground is 0 at -0.5 and 0.3 at 1.5, so -0.1 to 0.4 passes.
    float low = std::min(g.height_at(p.x - g.smoothing), g.height_at(p.x + g.smoothing));
    float high = std::max(g.height_at(p.x - g.smoothing), g.height_at(p.x + g.smoothing));
    ASSERT_GT(p.y, low - 0.1f) << "at x = " << p.x;
    ASSERT_LT(p.y, high + 0.1f) << "at x = " << p.x;
  });
  EXPECT_LT(distance(a.transform().position(), g.goal), 0.15f);
}

// The ramp's numbers depend on each other: a rise of 2 m over 8 m gives the 14.036 degrees, the
// 8.246 m length and the factor 0.25. Its centre is the top's midpoint (4, 1) moved half a metre
// into the slab, to (4.121, 0.515), and the goal's height is 6.5 * 0.25 = 1.625. Changing one
// means working out the others again.
INSTANTIATE_TEST_SUITE_P(
    shapes, nav_agent_on_raised_ground,
    ::testing::Values(
        // A 0.3 m platform from x = 0 on, under the 0.4 m climb; the mesh turns its edge into a short slope.
        raised_ground{
            "step", {8, 0.15f, 0}, {16, 0.3f, 6}, 0, {10, 0.3f, 0}, [](float x) { return x < 0 ? 0.0f : 0.3f; }, 1.0f},
        // A 1 m thick slab whose top rises from the ground at x = 0 to 2 m at x = 8 (14 degrees).
        raised_ground{"ramp",
                      {4.121f, 0.515f, 0},
                      {8.246f, 1, 6},
                      14.036f,
                      {6.5f, 1.625f, 0},
                      [](float x) { return x < 0 ? 0.0f : x * 0.25f; },
                      0.2f}),
    [](const ::testing::TestParamInfo<raised_ground>& p) { return std::string(p.param.name); });

}  // namespace
