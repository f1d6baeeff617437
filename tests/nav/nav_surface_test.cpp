// Building a level's nav mesh from the colliders under its root, and handing it to the agents.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/nav/nav_modifier.h"
#include "engine/physics/rigid_body.h"
#include "nav_level.h"

using namespace vx;
using vx_test::frame;

namespace {

/// A level with a walk from x = -5 to x = 5 along z = 0 across whatever stands at x = 0.
struct crossing : vx_test::nav_level {
  /// Whether the walk has to go round what stands in its way.
  bool walk_is_blocked() {
    // The straight walk is 10 m long. The wall in the table below reaches z = 6 and -6, so the way
    // round is at least 2 * sqrt(25 + 36), about 15.6 m. The limit of 10.5 leaves room for small
    // bends from the mesh cells. An empty path fails the expectation and then counts as not
    // blocked, because the length stays 0.
    std::vector<vec3> path = surface.mesh()->calculate_path({-5, 0, 0}, {5, 0, 0});
    EXPECT_FALSE(path.empty());
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += distance(path[i - 1], path[i]);
    return length > 10.5f;
  }
  /// A 0.3 m crate across the walk: low enough to step onto.
  game_object& crate() { return box("crate", {0, 0.15f, 0}, {2, 0.3f, 8}); }
};

// Test bodies derive from the fixture, so protected inheritance still lets them use surface, world
// and root directly. The table test below has its own suite name because GoogleTest does not let
// TEST and TEST_F share one.
class nav_surface : public ::testing::Test, protected crossing {};

TEST(nav_surface_geometry, takes_solid_static_colliders_and_follows_the_modifiers) {
  struct row {
    const char* level;
    std::function<void(crossing&)> make;
    bool blocked;
  };
  // The explicit return type matters: without it the lambda would return a game_object by value,
  // and the rows would change a copy instead of the wall in the level.
  auto wall = [](crossing& l) -> game_object& { return l.box("wall", {0, 1, 0}, {1, 2, 12}); };
  const row rows[] = {
      {"a wall", [&](crossing& l) { wall(l); }, true},
      {"a trigger wall", [&](crossing& l) { wall(l).get_component<box_collider>()->set_is_trigger(true); }, false},
      {"a disabled collider", [&](crossing& l) { wall(l).get_component<box_collider>()->set_enabled(false); }, false},
      {"an inactive wall", [&](crossing& l) { wall(l).set_active(false); }, false},
      {"a wall on a rigid body", [&](crossing& l) { wall(l).add_component<rigid_body>().is_kinematic = true; }, false},
      {"a round pillar",
       [&](crossing& l) {
         game_object& o = l.world.create_object("pillar", &l.root.transform());
         // Radius 3 makes the detour long enough to notice: two tangents of 4 m and an arc of
         // about 3.9 m give 11.9 m. A radius of 1 would give about 10.2 m, under the limit.
         o.add_component<capsule_collider>().set_dimensions(3, 8, 1);
       },
       true},
      {"a low crate", [](crossing& l) { l.crate(); }, false},
      {"a low crate marked an obstacle", [](crossing& l) { l.crate().add_component<nav_modifier>(); }, true},
      {"a low crate under an obstacle parent",
       [](crossing& l) {
         game_object& group = l.world.create_object("props", &l.root.transform());
         group.add_component<nav_modifier>();
         l.crate().transform().set_parent(&group.transform());
       },
       true},
      {"a walkable crate under an obstacle parent",
       [](crossing& l) {
         game_object& group = l.world.create_object("props", &l.root.transform());
         group.add_component<nav_modifier>();
         game_object& c = l.crate();
         c.transform().set_parent(&group.transform());
         // The crate's own modifier wins over the one on its parent, so an obstacle group can hold
         // walkable exceptions.
         c.add_component<nav_modifier>().walkable = true;
       },
       false},
      {"a disabled obstacle modifier", [](crossing& l) { l.crate().add_component<nav_modifier>().set_enabled(false); },
       false},
  };
  for (const row& r : rows) {
    crossing level;
    r.make(level);
    // A failed build must end the test here, since walk_is_blocked() dereferences the mesh.
    ASSERT_TRUE(level.surface.build()) << r.level;
    EXPECT_EQ(level.walk_is_blocked(), r.blocked) << r.level;
  }
}

TEST_F(nav_surface, builds_at_start_and_hands_its_mesh_to_the_agents_until_destroyed) {
  nav_mesh_agent& a = agent({-5, 0, 0});
  navigation& nav = world.service<navigation>();
  EXPECT_EQ(nav.mesh(), nullptr);
  EXPECT_FALSE(a.is_on_nav_mesh());
  world.step(frame);
  ASSERT_TRUE(surface.built());
  EXPECT_EQ(nav.mesh(), surface.mesh());
  EXPECT_TRUE(a.is_on_nav_mesh());
  // The agent is read again after this, so it must not live below root.
  world.destroy(root);
  world.step(frame);
  EXPECT_EQ(nav.mesh(), nullptr);
  EXPECT_FALSE(a.is_on_nav_mesh());
}

TEST_F(nav_surface, a_rebuild_replans_walks_round_what_was_added) {
  build();
  nav_mesh_agent& a = agent({-5, 0, 0});
  ASSERT_TRUE(a.set_destination({5, 0, 0}));
  float straight = a.remaining_distance();
  wall();
  build();
  // Neither a step nor a new set_destination() comes between the rebuild and these checks, so the
  // rebuild itself has to replan.
  EXPECT_TRUE(a.has_path());
  EXPECT_GT(a.remaining_distance(), straight + 5) << "the walk goes round the new wall";
}

TEST_F(nav_surface, a_failed_build_is_logged_and_keeps_the_old_mesh) {
  build();
  const nav_mesh* before = surface.mesh();
  surface.cell_size = 0;
  log_capture log;
  EXPECT_FALSE(surface.build());
  EXPECT_TRUE(log.contains("nav_mesh_surface on \"level\""));
  EXPECT_TRUE(log.contains("cell_size"));
  EXPECT_EQ(surface.mesh(), before);
  EXPECT_EQ(world.service<navigation>().mesh(), before);
}

TEST_F(nav_surface, a_level_whose_build_failed_is_not_rebuilt_by_every_request) {
  surface.cell_size = 0;
  nav_mesh_agent& a = agent({-5, 0, 0});
  log_capture log;
  // With no mesh yet, the first request tries a build and logs the error; the second finds the
  // failure remembered.
  EXPECT_FALSE(a.set_destination({5, 0, 0}));
  EXPECT_FALSE(a.set_destination({5, 0, 0}));
  world.step(frame);  // start() does not try again either
  int build_errors = 0;
  for (const auto& e : log.entries()) build_errors += e.text.find("cell_size") != std::string::npos;
  EXPECT_EQ(build_errors, 1);
  EXPECT_TRUE(log.contains("no nav mesh"));
}

}  // namespace
