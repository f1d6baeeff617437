/*
 * Checks transforms and object lookups on small scenes built directly in a runtime, without
 * stepping it: poses, reparenting and searches must be right as soon as a call returns. Vectors
 * are compared through expect_near with a small tolerance, since rotations leave rounding errors,
 * while objects are compared by address. The transform tests share a fixture that gives each one a
 * fresh world, and the lookup tests make their own.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"

using namespace vx;

namespace {

// Compares each axis separately, so a failure shows which one is off, with the label saying which
// property was checked.
void expect_near(vec3 a, vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class transforms : public ::testing::Test {
 protected:
  runtime world;
};

// A yaw of 90 degrees turns local z into world x. The child's offset (0, 0, 1) is doubled by the
// scale to (0, 0, 2), turned to (2, 0, 0) and added to the parent's (10, 0, 0), giving (12, 0, 0).
TEST_F(transforms, world_pose_composes_parent_position_rotation_and_scale) {
  game_object& parent = world.create_object("parent");
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_euler_angles({0, 90, 0});
  parent.transform().set_local_scale({2, 2, 2});
  game_object& kid = world.create_object("kid", &parent.transform());
  kid.transform().set_local_position({0, 0, 1});
  expect_near(kid.transform().position(), {12, 0, 0}, "forward of a yawed, scaled parent");
  expect_near(kid.transform().forward(), {1, 0, 0}, "child inherits the yaw");
  expect_near(kid.transform().lossy_scale(), {2, 2, 2}, "scale multiplies");
  // The inverse path: less the parent's position this is (0, 5, 0), the yaw leaves y alone, and
  // dividing by the scale of 2 gives 2.5.
  kid.transform().set_position({10, 5, 0});
  expect_near(kid.transform().local_position(), {0, 2.5f, 0}, "set_position goes through the parent");
}

TEST_F(transforms, set_parent_keeps_world_pose_unless_asked_not_to) {
  game_object& a = world.create_object("a");
  a.transform().set_position({1, 2, 3});
  a.transform().set_euler_angles({0, 45, 0});
  game_object& b = world.create_object("b");
  b.transform().set_position({5, 0, 0});
  b.transform().set_euler_angles({0, 30, 0});

  // Keeping the world pose means the local one is recomputed: under a parent yawed by 45 degrees,
  // a world yaw of 30 becomes a local yaw of -15.
  b.transform().set_parent(&a.transform());
  expect_near(b.transform().position(), {5, 0, 0}, "world position kept");
  expect_near(b.transform().euler_angles(), {0, 30, 0}, "world rotation kept");

  game_object& c = world.create_object("c");
  c.transform().set_local_position({1, 0, 0});
  // With false the local numbers stay as they are, so the object moves in the world along with its
  // new parent.
  c.transform().set_parent(&a.transform(), false);
  expect_near(c.transform().local_position(), {1, 0, 0}, "local pose kept");
}

TEST_F(transforms, set_parent_refuses_cycles) {
  game_object& a = world.create_object("a");
  game_object& b = world.create_object("b", &a.transform());
  // b is already below a, so accepting this would make a its own ancestor, and a walk up to the
  // root would never end. The call leaves both links as they were.
  a.transform().set_parent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(&b.transform().root(), &a.transform());
}

TEST_F(transforms, find_child_by_name_and_path) {
  game_object& root = world.create_object("soldier");
  game_object& body = world.create_object("body", &root.transform());
  game_object& head = world.create_object("head", &body.transform());
  EXPECT_EQ(root.transform().find("body"), &body.transform());
  EXPECT_EQ(root.transform().find("body/head"), &head.transform());
  // head exists two levels down, but a bare name is not searched for recursively. Contrast
  // runtime::find, which finds a nested "panel" by its bare name in the last test.
  EXPECT_EQ(root.transform().find("head"), nullptr) << "only direct children without a path";
  EXPECT_EQ(root.transform().find("body/arm"), nullptr);
  EXPECT_EQ(&head.transform().root(), &root.transform());
}

TEST_F(transforms, look_at_points_forward_at_the_target) {
  game_object& eye = world.create_object("eye");
  eye.transform().set_position({0, 0, 0});
  eye.transform().look_at({10, 0, 10});
  expect_near(eye.transform().forward(), normalize(vec3{1, 0, 1}), "forward");
  // Equal x and z offsets put the target at a yaw of 45 degrees. The tolerance is wider than in
  // expect_near because this value is in degrees.
  EXPECT_NEAR(eye.transform().euler_angles().y, 45, 1e-3f);
  // Seen from the eye, the target lies straight ahead at its full distance, the root of 10² + 10²,
  // about 14.14.
  expect_near(eye.transform().inverse_transform_point({10, 0, 10}), {0, 0, std::sqrt(200.0f)}, "target on local z");
}

TEST(tags_and_finds, tag_lookups_see_active_objects_only_and_follow_retagging) {
  runtime world;
  game_object& a = world.create_object("a");
  game_object& b = world.create_object("b");
  game_object& c = world.create_object("c");
  for (game_object* o : {&a, &b, &c}) o->set_tag("enemy_soldier");
  c.set_active(false);
  EXPECT_EQ(world.find_all_with_tag("enemy_soldier").size(), 2u);
  b.set_tag("dead_soldier");
  // c is inactive and b has just changed its tag, which leaves a alone in the list.
  EXPECT_EQ(world.find_all_with_tag("enemy_soldier"), std::vector<game_object*>{&a});
  EXPECT_EQ(world.find_with_tag("dead_soldier"), &b);
  world.destroy(a);
  // No step comes between destroy() and this lookup, so a destroyed object must drop out of tag
  // searches at once.
  EXPECT_EQ(world.find_with_tag("enemy_soldier"), nullptr);
  EXPECT_TRUE(world.find_with_tag("no_such_tag") == nullptr);
  // This particular tag name stands for having no tag and reads back as an empty string.
  b.set_tag("Untagged");
  EXPECT_TRUE(b.tag().empty());
}

TEST(tags_and_finds, find_by_name_and_path_skips_inactive) {
  runtime world;
  game_object& canvas = world.create_object("Canvas");
  game_object& panel = world.create_object("panel", &canvas.transform());
  game_object& hidden = world.create_object("hidden", &canvas.transform());
  hidden.set_active(false);
  EXPECT_EQ(world.find("Canvas"), &canvas);
  EXPECT_EQ(world.find("panel"), &panel);
  EXPECT_EQ(world.find("Canvas/panel"), &panel);
  EXPECT_EQ(world.find("/Canvas/panel"), &panel);
  // The leading slash ties the first name to an object without a parent. panel sits under Canvas,
  // so it is found by its bare name but not here.
  EXPECT_EQ(world.find("/panel"), nullptr) << "anchored paths start at a root";
  EXPECT_EQ(world.find("hidden"), nullptr);
  EXPECT_EQ(world.find("Canvas/hidden"), nullptr);
}

}  // namespace
