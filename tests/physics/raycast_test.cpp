/*
 * Checks what rays, sphere casts and overlap queries report, and when changes to the scene become
 * visible to them. Most tests place unit boxes down the z axis and cast from the origin, so a box
 * at z = 10 is met at 9.5. Creating, destroying or deactivating objects and changing layers show
 * up in queries without a step, whereas a moved transform waits for the next step unless auto sync
 * is on. Table rows reuse one world and therefore clean up after themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

using namespace vx;
using vx_test::physics_test;
using vx_test::scene_kit;

namespace {

using raycasts = physics_test;

// Compares per axis and labels failures with the row's name. The checks do not stop at the first
// bad axis, so a failure shows how far the whole vector is off.
void expect_near(vec3 actual, vec3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(raycasts, honour_layer_mask_and_max_distance) {
  box_collider& target = box("target", {0, 0, 10});  // near face at z = 9.5
  struct row {
    int layer;
    uint32_t mask;
    float max_distance;
    bool hits;
  };
  // The reaches 9.4 and 9.6 bracket the face at 9.5. The remaining rows vary the layer against the
  // mask; a mask of 0 matches no layer.
  const row rows[] = {
      {0, layers::all_layers, 100, true},
      {0, layers::all_layers, 9.4f, false},
      {0, layers::all_layers, 9.6f, true},
      {8, layers::all_except(8), 100, false},
      {8, ~(1u << 8), 1500, false},
      {8, layers::all_layers, 100, true},
      {9, layers::all_except(8), 100, true},
      {3, layers::mask(3), 100, true},
      {3, layers::mask(4), 100, false},
      {layers::ignore_raycast, layers::default_raycast, 100, false},
      {0, 0u, 100, false},
  };
  for (const row& r : rows) {
    // No step follows, so the new layer has to count for the very next query.
    target.object().set_layer(r.layer);
    raycast_hit hit;
    EXPECT_EQ(physics.raycast({0, 0, 0}, {0, 0, 1}, r.max_distance, r.mask, hit), r.hits)
        << "layer " << r.layer << " mask " << std::hex << r.mask << std::dec << " max " << r.max_distance;
  }
}

TEST_F(raycasts, report_the_nearest_of_two_hits_and_all_hits_in_order) {
  // The far box is made first, so returning hits in creation order would fail.
  box("far", {0, 0, 10});
  box("near", {0, 0, 5});
  raycast_hit hit;
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::all_layers, hit));
  EXPECT_EQ(hit.object->name(), "near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  auto all = physics.raycast_all({0, 0, 0}, {0, 0, 1}, 100, layers::all_layers);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].object->name(), "near");
  EXPECT_EQ(all[1].object->name(), "far");
  // A reach of 7 takes in the near face at 4.5 but not the far one at 9.5.
  EXPECT_EQ(physics.raycast_all({0, 0, 0}, {0, 0, 1}, 7, layers::all_layers).size(), 1u);
}

TEST_F(raycasts, report_object_point_normal_and_distance_per_shape) {
  struct row {
    const char* what;
    std::function<collider&(scene_kit&)> make;
    vec3 origin, direction, point, normal;
    float distance;
  };
  const row rows[] = {
      {"box face",
       [](scene_kit& t) -> collider& {
         return t.box("shape", {0, 0, 10});
       },
       {0.2f, 0.3f, 0},
       {0, 0, 1},
       {0.2f, 0.3f, 9.5f},
       {0, 0, -1},
       9.5f},
      {"box scaled by its object",
       [](scene_kit& t) -> collider& {
         game_object& o = t.object_at("shape", {0, 0, 10});
         // Scale 2 turns the unit box into one with half size 1, which brings its near face to z =
         // 9.
         o.transform().set_local_scale({2, 2, 2});
         return o.add_component<box_collider>();
       },
       {0, 0, 0},
       {0, 0, 1},
       {0, 0, 9},
       {0, 0, -1},
       9},
      {"box with centre offset",
       [](scene_kit& t) -> collider& {
         auto& b = t.box("shape", {0, 0, 10});
         // The centre moves to z = 12, so the face lies at 11.5 although the object stays at 10.
         b.set_center({0, 0, 2});
         return b;
       },
       {0, 0, 0},
       {0, 0, 1},
       {0, 0, 11.5f},
       {0, 0, -1},
       11.5f},
      {"sphere from above",
       [](scene_kit& t) -> collider& {
         return t.object_at("shape", {0, 0, 0}).add_component<sphere_collider>();
       },
       {0, 5, 0},
       {0, -1, 0},
       {0, 0.5f, 0},
       {0, 1, 0},
       4.5f},
      {"capsule along x",
       [](scene_kit& t) -> collider& {
         auto& c = t.object_at("shape", {0, 0, 0}).add_component<capsule_collider>();
         // Axis 0 lays the capsule along x, from -2 to 2. The ray comes down at x = 1.5, which a
         // capsule of radius 0.5 standing upright would not reach.
         c.set_dimensions(0.5f, 4, 0);
         return c;
       },
       {1.5f, 5, 0},
       {0, -1, 0},
       {1.5f, 0.5f, 0},
       {0, 1, 0},
       4.5f},
      {"mesh collider as its box",
       [](scene_kit& t) -> collider& {
         auto& m = t.object_at("shape", {0, 0, 10}).add_component<mesh_collider>();
         m.size = {4, 4, 4};
         // size is written as a plain field here, and refresh() brings the shape up to date before
         // the ray is cast.
         m.refresh();
         return m;
       },
       {0, 0, 0},
       {0, 0, 1},
       {0, 0, 8},
       {0, 0, -1},
       8},
  };
  for (const row& r : rows) {
    collider& made = r.make(*this);
    raycast_hit hit;
    // A miss leaves nothing to compare, so it ends the test.
    ASSERT_TRUE(physics.raycast(r.origin, r.direction, 100, layers::all_layers, hit)) << r.what;
    EXPECT_EQ(hit.collider, &made) << r.what;
    EXPECT_EQ(hit.object, &made.object()) << r.what;
    EXPECT_EQ(hit.rigidbody, nullptr) << r.what;
    expect_near(hit.point, r.point, 0.02f, r.what);
    expect_near(hit.normal, r.normal, 0.02f, r.what);
    EXPECT_NEAR(hit.distance, r.distance, 0.02f) << r.what;
    world.destroy(made.object());  // outside a frame this takes effect at once
  }
}

TEST_F(raycasts, hits_on_a_child_collider_name_the_child_and_the_parent_body) {
  game_object& body = object_at("crate", {0, 0, 10});
  // The position is set after parenting and is in world space: the lid is at y = 2, where the ray
  // passes, and not on the body's own height.
  game_object& child = object_at("lid", {0, 2, 10}, 4, &body.transform());
  child.add_component<box_collider>();
  rigid_body& rb = body.add_component<rigid_body>();
  rb.is_kinematic = true;
  raycast_hit hit;
  ASSERT_TRUE(physics.raycast({0, 2, 0}, {0, 0, 1}, 100, layers::mask(4), hit));
  EXPECT_EQ(hit.object, &child);
  EXPECT_EQ(hit.rigidbody, &rb);
  EXPECT_EQ(hit.collider->attached_rigidbody(), &rb);
  // The body is on layer 0, which this mask includes, yet the ray misses: the layer of the child
  // that holds the collider decides.
  EXPECT_FALSE(physics.raycast({0, 2, 0}, {0, 0, 1}, 100, layers::all_except(4), hit));
}

TEST_F(raycasts, see_triggers_only_when_asked) {
  box("zone", {0, 0, 5}, {1, 1, 1}, 0, true);
  box("wall", {0, 0, 10});
  raycast_hit hit;
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::all_layers, hit));
  EXPECT_EQ(hit.object->name(), "zone");
  // The last argument leaves triggers out; without it they are hit like solid colliders.
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::all_layers, hit, false));
  EXPECT_EQ(hit.object->name(), "wall");
}

TEST_F(raycasts, starting_inside_a_collider_does_not_hit_it) {
  box("around", {0, 0, 0}, {2, 2, 2});
  box("beyond", {0, 0, 10});
  raycast_hit hit;
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::all_layers, hit));
  EXPECT_EQ(hit.object->name(), "beyond");
}

TEST_F(raycasts, follow_a_static_collider_moved_by_code_at_the_next_step) {
  box_collider& b = box("mover", {0, 0, 10});
  game_object& holder = object_at("holder", {0, 0, 0});
  box_collider& child = box("child", {0, 5, 10});
  // The holder is at the origin, so the child keeps its place at (0, 5, 10) until the holder
  // moves.
  child.transform().set_parent(&holder.transform());
  raycast_hit hit;

  b.transform().set_position({5, 0, 10});
  // The ray still finds the box at its old place, x = 0.
  EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::all_layers, hit)) << "not synced before a step";
  steps(1);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::all_layers, hit));
  EXPECT_TRUE(physics.raycast({5, 0, 0}, {0, 0, 1}, 100, layers::all_layers, hit));

  holder.transform().set_position({-5, 0, 0});  // moving the parent moves the child's collider
  steps(1);
  // The holder's shift of -5 puts the child at (-5, 5, 10), straight ahead of this ray.
  ASSERT_TRUE(physics.raycast({-5, 5, 0}, {0, 0, 1}, 100, layers::all_layers, hit));
  EXPECT_EQ(hit.object, &child.object());
}

TEST_F(raycasts, auto_sync_sees_moves_before_the_next_step) {
  box_collider& b = box("mover", {0, 0, 10});
  // From here on a query picks up moved transforms itself, so both rays below see the new place
  // without a step.
  physics.set_auto_sync_transforms(true);
  b.transform().set_position({5, 0, 10});
  raycast_hit hit;
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::all_layers, hit));
  EXPECT_TRUE(physics.raycast({5, 0, 0}, {0, 0, 1}, 100, layers::all_layers, hit));
}

TEST_F(raycasts, stop_hitting_objects_that_leave_the_world) {
  struct row {
    const char* how;
    std::function<void(runtime&, box_collider&)> leave;
  };
  const row rows[] = {
      {"object destroyed", [](runtime& w, box_collider& b) { w.destroy(b.object()); }},
      {"object deactivated", [](runtime&, box_collider& b) { b.object().set_active(false); }},
      {"parent deactivated", [](runtime&, box_collider& b) { b.transform().parent()->object().set_active(false); }},
      {"collider disabled", [](runtime&, box_collider& b) { b.set_enabled(false); }},
      {"collider destroyed", [](runtime& w, box_collider& b) { w.destroy(b); }},
  };
  for (const row& r : rows) {
    game_object& parent = object_at("parent", {0, 0, 0});
    box_collider& b = box("target", {0, 0, 10});
    // The row that deactivates the parent needs the target to have one, and destroying the parent
    // at the end of a round takes along whatever the row left behind.
    b.transform().set_parent(&parent.transform());
    raycast_hit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::all_layers, hit)) << r.how;
    r.leave(world, b);
    steps(1);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::all_layers, hit)) << r.how;
    world.destroy(parent);
  }
  // Counts what is left after every way of leaving, so a collider that stayed registered would
  // show up even if no ray met it.
  EXPECT_EQ(physics.collider_count(), 0u);
}

TEST_F(raycasts, reactivated_objects_are_hit_again) {
  box_collider& b = box("target", {0, 0, 10});
  b.object().set_active(false);
  raycast_hit hit;
  // No step is run in this test: both switching off and switching on must reach queries at once.
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::all_layers, hit));
  b.object().set_active(true);
  EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::all_layers, hit));
}

TEST_F(raycasts, free_helpers_use_the_current_world_and_default_mask) {
  box("target", {0, 0, 10});
  // This box stands in front of the target and would be met at 4.5 if the default mask included
  // its layer.
  box("ignored", {0, 0, 5}, vec3::one(), layers::ignore_raycast);
  raycast_hit hit;
  ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, 0, 5}, hit));  // direction need not be unit length
  EXPECT_EQ(hit.object->name(), "target");
  // The distance is in world units: 9.5, and not 1.9 lengths of the direction vector of length 5.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 1}, 9.0f));
  EXPECT_FALSE(physics::raycast({0, 0, 0}, {0, 0, 0}, 100.0f)) << "a zero direction hits nothing";
}

TEST_F(raycasts, sphere_cast_touches_what_a_thin_ray_passes) {
  box("beside", {1.2f, 0, 10});  // spans x 0.7 .. 1.7
  raycast_hit hit;
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layers::all_layers, hit));
  ASSERT_TRUE(physics.sphere_cast({0, 0, 0}, 1, {0, 0, 1}, 100, layers::all_layers, hit));
  EXPECT_EQ(hit.object->name(), "beside");
  // The distance is how far the sphere's centre travels. The box edge is 0.7 to the side, so a
  // sphere of radius 1 touches it sqrt(1 - 0.49), about 0.71, before z = 9.5, which is at about
  // 8.79.
  EXPECT_NEAR(hit.distance, 9.5f - std::sqrt(1 - 0.7f * 0.7f), 0.05f);
}

TEST_F(raycasts, overlap_sphere_finds_each_overlapping_collider_once) {
  box("inside", {0, 0, 0});
  box("touching", {2.2f, 0, 0});  // its near face at 1.7, within radius 2
  box("outside", {4, 0, 0});
  box("other layer", {0, 1, 0}, vec3::one(), 5);
  // One body with two colliders, and both are expected in the result: the query lists colliders,
  // not bodies or objects.
  game_object& body = object_at("body", {0, -1.5f, 0});
  body.add_component<sphere_collider>();
  body.add_component<box_collider>();
  body.add_component<rigid_body>().is_kinematic = true;

  // Adds the component type to the object's name, since the two colliders on the body could not be
  // told apart otherwise.
  auto names = [](const std::vector<collider*>& found) {
    std::vector<std::string> out;
    for (collider* c : found) out.push_back(c->object().name() + ":" + c->type().name);
    return out;
  };
  using ::testing::UnorderedElementsAre;
  // The match ignores order but not number, so a collider found twice would fail.
  EXPECT_THAT(names(physics.overlap_sphere({0, 0, 0}, 2, layers::all_except(5))),
              UnorderedElementsAre("inside:box_collider", "touching:box_collider", "body:sphere_collider",
                                   "body:box_collider"));
  EXPECT_THAT(names(physics.overlap_sphere({0, 0, 0}, 2, layers::mask(5))),
              UnorderedElementsAre("other layer:box_collider"));
}

}  // namespace
