// Cloning a scene object: reflected fields are copied, references into the cloned tree move to the
// clones, references outside it stay, and the copy is awake before instantiate returns.
#include "engine/content/clone.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/content/test_components.h"

namespace vx::content_test {
namespace {

// Builds a small template tree by hand and checks what instantiate makes of it. The turret on
// "template" points at its child "tip", at that child's transform and sight, and at "beacon",
// which stands outside the tree; one sight points back into the tree and one out of it. Comparing
// addresses then tells a reference that moved to the clone from one that stayed. The objects are
// members built in declaration order, so they exist before the constructor body links them.
class CloneTest : public testing::Test {
 protected:
  CloneTest() : db(memory_assets()) {
    db->add_text("prefabs/shell.json", R"({"components": [{"type": "sight"}]})");
    beacon.add_component<turret>();
    tip.transform().set_local_position({0, 0, 2});
    turret& t = original.add_component<turret>();
    sight& s = tip.add_component<sight>();
    t.ammo = 9;
    t.label = "north";
    t.ids = {1, 2};
    t.muzzle = tip;
    t.pivot = &tip.transform();
    t.scope = &s;
    // One entry inside the tree, one outside and one null, because the cloner has to decide for
    // each list element separately.
    t.targets = {tip.self(), beacon.self(), nullptr};
    t.shell = db->get<prefab>("shell");
    t.sound = db->get<test_clip>("bang");
    s.owner = &t;
    s.zoom = 3;
    off.set_active(false);
    off.add_component<sight>().owner = beacon.get_component<turret>();
    original.set_tag("Enemy");
    // Moves the whole tree: "tip" keeps its local (0, 0, 2) and so ends at world (1, 2, 5).
    original.transform().set_position({1, 2, 3});
  }

  // Declared before the object references below, because their initialisers create the objects in
  // this world.
  runtime world;
  std::unique_ptr<asset_db> db;
  game_object& beacon = world.create_object("beacon");
  game_object& original = world.create_object("template");
  game_object& tip = world.create_object("tip", &original.transform());
  game_object& off = world.create_object("off", &original.transform());
};

TEST_F(CloneTest, InternalReferencesMoveToTheClonesAndOutsideOnesStay) {
  game_object& copy = instantiate(world, original, {5, 0, 0}, quat::identity());
  ASSERT_NE(&copy, &original);
  // Looked up by name under the copy, so the checks below compare against the copy's own children
  // and not the template's.
  game_object& copy_tip = copy.transform().find("tip")->object();
  game_object& copy_off = copy.transform().find("off")->object();
  auto& t = *copy.get_component<turret>();
  EXPECT_EQ(t.muzzle.get(), &copy_tip);
  EXPECT_EQ(t.pivot.get(), &copy_tip.transform());
  EXPECT_EQ(t.scope.get(), copy_tip.get_component<sight>());
  EXPECT_EQ(copy_tip.get_component<sight>()->owner.get(), &t);
  ASSERT_EQ(t.targets.size(), 3u);
  EXPECT_EQ(t.targets[0].get(), &copy_tip);
  EXPECT_EQ(t.targets[1].get(), &beacon);
  EXPECT_FALSE(t.targets[2]);
  EXPECT_EQ(copy_off.get_component<sight>()->owner.get(), beacon.get_component<turret>());

  EXPECT_EQ(t.ammo, 9);
  EXPECT_EQ(t.label, "north");
  EXPECT_EQ(t.ids, (std::vector<int>{1, 2}));
  // Equal because both turrets refer to one loaded prefab; cloning duplicates scene objects, not
  // assets.
  EXPECT_EQ(t.shell, original.get_component<turret>()->shell);
  EXPECT_EQ(t.sound, original.get_component<turret>()->sound);
  EXPECT_EQ(copy_tip.get_component<sight>()->zoom, 3.0f);
  EXPECT_EQ(copy.tag_text(), "Enemy");
  // The given pose replaces the template's world position (1, 2, 3), while the child below keeps
  // its local offset.
  EXPECT_EQ(copy.transform().position(), vec3(5, 0, 0));
  EXPECT_EQ(copy_tip.transform().local_position(), vec3(0, 0, 2));
  EXPECT_FALSE(copy_off.active_self());
  // Awake and enable have run once on the copy within instantiate; start has not, as no frame has
  // been stepped yet.
  EXPECT_EQ(t.awakes, 1);
  EXPECT_EQ(t.enables, 1);
  EXPECT_EQ(t.starts, 0);
  // The original is left as it was.
  EXPECT_EQ(original.get_component<turret>()->muzzle.get(), &tip);
}

TEST_F(CloneTest, WithoutAPoseTheCopyKeepsTheOriginalsWorldPose) {
  game_object& copy = instantiate(world, tip);
  // The copy becomes a root although "tip" has a parent, so its local pose has to take in the
  // parent's: (1, 2, 3) + (0, 0, 2) = (1, 2, 5).
  EXPECT_EQ(copy.transform().parent(), nullptr);
  EXPECT_EQ(copy.transform().position(), vec3(1, 2, 5));
  // The sight's owner lies outside the cloned subtree, so it keeps pointing at the original turret.
  EXPECT_EQ(copy.get_component<sight>()->owner.get(), original.get_component<turret>());
}

TEST_F(CloneTest, AssetFieldsAreSharedWithTheCopy) {
  // This clip is made directly and not loaded through the database, so the copy can only get it by
  // sharing the reference, not by looking up a name.
  original.get_component<turret>()->sound = asset_ref<test_clip>(std::make_shared<test_clip>());
  game_object& copy = instantiate(world, original);
  EXPECT_EQ(copy.get_component<turret>()->sound, original.get_component<turret>()->sound);
}

}  // namespace
}  // namespace vx::content_test
