// env_component_toner and Spawner: the two scene-wide helpers of the mission scene.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/mesh_renderer.h"
#include "game/mission/Spawner.h"
#include "game/mission/env_component_toner.h"
#include "game/profile/vocabulary.h"
#include "mission_fixture.h"

namespace mission_test {
namespace {

using scene_toning = mission_world;
using hostile_spawner = mission_world;

// The rock has a collider but no renderer, which shows that colliders are looked up on their own
// and not through the renderers. The soldier's box collider must survive, as just the mesh
// colliders are to go.
TEST_F(scene_toning, strips_shadows_from_mesh_renderers_and_every_mesh_collider_but_keeps_other_colliders) {
  vx::game_object& wall = world.create_object("wall");
  auto& wall_look = wall.add_component<vx::mesh_renderer>();
  wall.add_component<vx::mesh_collider>();
  vx::game_object& rock = world.create_object("invisible rock");
  rock.add_component<vx::mesh_collider>();
  vx::game_object& soldier = world.create_object("soldier");
  auto& soldier_look = soldier.add_component<vx::mesh_renderer>();
  soldier.add_component<vx::box_collider>();
  world.create_object("toner").add_component<game::env_component_toner>();

  world.step(frame);
  for (const vx::mesh_renderer* r : {&wall_look, &soldier_look}) {
    EXPECT_FALSE(r->cast_shadows);
    EXPECT_FALSE(r->receive_shadows);
  }
  EXPECT_TRUE(world.find_objects_of_type<vx::mesh_collider>(true).empty());
  EXPECT_NE(soldier.get_component<vx::box_collider>(), nullptr);
}

TEST_F(hostile_spawner, keeps_the_count_topped_up_one_every_TimeSpawn_seconds_around_its_point) {
  vx::game_object& spot = world.create_object("spawner");
  spot.transform().set_position({50, 0, 50});
  auto& own_look = spot.add_component<vx::mesh_renderer>();
  vx::game_object& flock = world.create_object("flock");
  auto& s = spot.add_component<game::Spawner>();
  // The "Enemy" tag on the bird is what the spawned lambda below searches for.
  s.ObjectSpawn = add_prefab("bird", probe_json("bird", "Enemy"));
  s.ObjectCount = 2;
  s.Radiun = 3;
  s.parent = flock.self();

  auto spawned = [&] { return world.find_all_with_tag(game::tags::Enemy); };
  // TimeSpawn is not set here, so the timing rests on its default of 20 s: 79 steps of 0.25 s stop
  // one step short, and the next step completes the wait. A quarter second is exact in binary, so
  // the sum does not drift.
  world.step_frames(79, 0.25f);  // 19.75 s
  EXPECT_FALSE(own_look.enabled()) << "the spawner's own marker is hidden";
  EXPECT_TRUE(spawned().empty());
  world.step(0.25f);
  EXPECT_EQ(spawned().size(), 1u);
  world.step_frames(80, 0.25f);
  EXPECT_EQ(spawned().size(), 2u);
  // Another 50 s leave time for two more birds, yet the count must stay at ObjectCount.
  world.step_frames(200, 0.25f);
  ASSERT_EQ(spawned().size(), 2u) << "no more than ObjectCount";

  // Place and size are random and no seed is set, so the checks give the limits that every draw
  // must keep.
  for (vx::game_object* o : spawned()) {
    vx::vec3 offset = o->transform().position() - spot.transform().position();
    EXPECT_FLOAT_EQ(offset.y, 20.0f);
    for (float d : {offset.x, offset.z}) {
      EXPECT_GE(d, -3.0f);
      // The range is uneven because the draw is in whole numbers with the upper end left out: a
      // Radiun of 3 gives -3, -2, -1, 0, 1 or 2.
      EXPECT_LE(d, 2.0f);
      EXPECT_EQ(d, std::round(d));
    }
    float scale = o->transform().local_scale().x;
    EXPECT_GE(scale, 5.0f);
    EXPECT_LE(scale, 19.0f);
    EXPECT_EQ(scale, std::round(scale));
    EXPECT_EQ(o->transform().parent(), &flock.transform());
  }
}

}  // namespace
}  // namespace mission_test
