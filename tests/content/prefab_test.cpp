// Prefabs: references resolve into each new instance, call-ins run before instantiate returns, values of
// every kind decode, and nested prefab instances copy their tree with overrides.
#include <gtest/gtest.h>

#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/content/prefab.h"
#include "engine/core/runtime.h"
#include "tests/content/test_components.h"

namespace vx::content_test {
namespace {

// Loads prefabs from text, instantiates them in a new world and inspects the objects. The rig is
// the main sample: its turret and sight refer to each other, to children, to the root and to
// assets, and expect_refs_inside checks that these references land in the instance it is given.
// The other tests vary one thing at a time: pose and parent, value kinds, activation, nesting and
// overrides. Instances share the assets they name but never each other's objects.
constexpr const char* rig_json = R"({
  "name": "rig", "tag": "Enemy", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [{"type": "turret", "ammo": 12,
                  "muzzle": "@barrel/muzzle", "pivot": "@barrel", "scope": "@barrel/muzzle:sight",
                  "shell": "prefab:shell", "sound": "clip:bang", "targets": ["@barrel", null, "@/rig"]}],
  "children": [
    {"name": "barrel", "position": [0, 1, 0], "children": [
      {"name": "muzzle", "position": [0, 0, 2],
       "components": [{"type": "sight", "zoom": 4, "owner": "@../..:turret"}]}]}]
})";

// Has no name on purpose: its instances must then be called after the prefab.
constexpr const char* shell_json = R"({"components": [{"type": "sight", "zoom": 2}]})";

// Registers the shell along with the rig, because the rig's turret names it and would not load
// without it.
class PrefabTest : public testing::Test {
 protected:
  PrefabTest() : db(memory_assets()) {
    db->add_text("prefabs/rig.json", rig_json);
    db->add_text("prefabs/shell.json", shell_json);
  }

  // Adds the text, if given, before asking for the prefab, so a test can define and load one in a
  // single call. The reference returned points at the object the database keeps, so it must not be
  // used after `db` is gone.
  const prefab& load(const std::string& name, const std::string& text = "") {
    if (!text.empty()) db->add_text("prefabs/" + name + ".json", text);
    return *db->get<prefab>(name);
  }

  runtime world;
  std::unique_ptr<asset_db> db;
};

game_object& child(game_object& o, std::string_view path) {
  vx::transform* t = o.transform().find(path);
  // Throws with the path in the message, so a wrong path in a test fails by name and not through a
  // null pointer.
  if (!t) throw std::runtime_error("no child " + std::string(path));
  return t->object();
}

// Compares addresses and not names, since two instances of the rig have children with the same
// names. It never looks at the root's own name, so it also serves for renamed nested copies.
void expect_refs_inside(game_object& root, asset_db& db) {
  auto& t = *root.get_component<turret>();
  game_object& barrel = child(root, "barrel");
  game_object& muzzle = child(root, "barrel/muzzle");
  EXPECT_EQ(t.muzzle.get(), &muzzle);
  EXPECT_EQ(t.pivot.get(), &barrel.transform());
  EXPECT_EQ(t.scope.get(), muzzle.get_component<sight>());
  EXPECT_EQ(muzzle.get_component<sight>()->owner.get(), &t);
  ASSERT_EQ(t.targets.size(), 3u);
  EXPECT_EQ(t.targets[0].get(), &barrel);
  EXPECT_FALSE(t.targets[1]);
  // The source says "@/rig", which means the root of the prefab file and so the root of this
  // instance.
  EXPECT_EQ(t.targets[2].get(), &root);
  // Assets are the exception: every instance must hold the very object the database returns.
  EXPECT_EQ(t.shell.get(), db.get<prefab>("shell").get());
  EXPECT_EQ(t.sound.get(), db.load("clip:bang").get());
}

TEST_F(PrefabTest, InstancesReferToTheirOwnNewObjectsAndAreAwakeButNotStarted) {
  const prefab& rig = load("rig");
  game_object& a = instantiate(world, rig, {10, 0, 0}, quat::identity());
  auto& ta = *a.get_component<turret>();
  // Awake saw the fields, and both call-ins ran before instantiate returned; start waits for the frame.
  EXPECT_EQ(ta.awakes, 1);
  EXPECT_EQ(ta.enables, 1);
  EXPECT_EQ(ta.starts, 0);
  // Recorded by the turret during its awake, so it proves that references were filled in before
  // awake ran and not just before instantiate returned.
  EXPECT_TRUE(ta.muzzle_seen_in_awake);

  // A second instance in the same world, with the same names throughout, shows that references are
  // resolved within each copy and not by searching the scene.
  game_object& b = instantiate(world, rig, {-10, 0, 0}, quat::euler(0, 45, 0));
  expect_refs_inside(a, *db);
  expect_refs_inside(b, *db);
  EXPECT_NE(ta.muzzle.get(), b.get_component<turret>()->muzzle.get());
  EXPECT_EQ(ta.ammo, 12);
  EXPECT_EQ(a.tag_text(), "Enemy");
  EXPECT_EQ(a.layer(), 3);

  // The given pose replaces the root's own; children keep their local poses.
  EXPECT_EQ(a.transform().position(), vec3(10, 0, 0));
  EXPECT_EQ(a.transform().rotation(), quat::identity());
  // The root now stands at z 0 without rotation and the barrel adds nothing along z, so the
  // muzzle's local offset of 2 is also its world z.
  EXPECT_NEAR(child(a, "barrel/muzzle").transform().position().z, 2.0f, 1e-5f);

  // Watches the component from outside: the reference must turn empty once its object is
  // destroyed.
  ref<turret> first(ta);
  world.destroy(a);
  // One frame completes the destruction of `a` and also runs the waiting start on `b`, which the
  // last check counts.
  world.step(1.0f / 60);
  EXPECT_FALSE(first);
  expect_refs_inside(b, *db);
  EXPECT_EQ(b.get_component<turret>()->starts, 1);
}

TEST_F(PrefabTest, WithoutAPoseTheRootKeepsItsOwnUnderTheGivenParent) {
  game_object& holder = world.create_object("holder");
  holder.transform().set_position({0, 100, 0});
  game_object& r = instantiate(world, load("rig"), &holder.transform());
  EXPECT_EQ(r.transform().parent(), &holder.transform());
  // The prefab's position is taken as local to the parent. Taken as a world position, it would
  // give a local y of 2 - 100 = -98 here.
  EXPECT_EQ(r.transform().local_position(), vec3(1, 2, 3));
  // The angle has been through a quaternion and back, so it is compared with a tolerance.
  EXPECT_NEAR(euler_angles(r.transform().local_rotation()).y, 90.0f, 1e-3f);
}

TEST_F(PrefabTest, APrefabFieldInstantiatesItsTemplate) {
  game_object& r = instantiate(world, load("rig"));
  // A prefab field can be passed to instantiate directly, without fetching the prefab from the
  // database first.
  game_object& spawned = instantiate(world, r.get_component<turret>()->shell, {0, 5, 0}, quat::identity());
  EXPECT_EQ(spawned.name(), "shell");  // a root without a name takes the prefab's
  EXPECT_EQ(spawned.get_component<sight>()->zoom, 2.0f);
  // An empty prefab field is reported by an exception, so the caller never gets an object that was
  // not built.
  EXPECT_THROW(instantiate(world, asset_ref<prefab>()), missing_reference);
}

TEST_F(PrefabTest, EveryValueKindDecodes) {
  // The first turret covers each kind of value once; the second covers other spellings: a colour
  // as a list, a negative number and an empty list. The 3.0 for `ammo` is accepted because it has
  // no fraction.
  const prefab& p = load("values", R"({"components": [{"type": "turret",
      "ammo": 3.0, "range": 2.5, "armed": true, "label": "north", "offset": [1, 2], "aim": [1, 2, 3],
      "tint": "#ff8000", "facing": [0, 90, 0], "ids": [4, 5, 6]},
      {"type": "turret", "tint": [0.1, 0.2, 0.3], "ammo": -7, "ids": []}]})");
  game_object& o = instantiate(world, p);
  // Both turrets sit on one object and come back in the order of the file, which the indexes below
  // rely on.
  auto turrets = o.get_components<turret>();
  ASSERT_EQ(turrets.size(), 2u);
  const turret& t = *turrets[0];
  EXPECT_EQ(t.ammo, 3);
  EXPECT_EQ(t.range, 2.5f);
  EXPECT_TRUE(t.armed);
  EXPECT_EQ(t.label, "north");
  EXPECT_EQ(t.offset, vec2(1, 2));
  EXPECT_EQ(t.aim, vec3(1, 2, 3));
  // Hex digits 80 are 128, so green is 128 / 255, about 0.502. No alpha is given, so it becomes 1,
  // as it does for the list of three numbers below.
  EXPECT_EQ(t.tint, color(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(t.facing, quat::euler(0, 90, 0));
  EXPECT_EQ(t.ids, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(turrets[1]->tint, color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(turrets[1]->ammo, -7);
}

TEST_F(PrefabTest, InactiveObjectsAndDisabledComponentsWaitForActivation) {
  game_object& o = instantiate(world, load("sleepy", R"({"components": [{"type": "turret", "enabled": false}],
      "children": [{"name": "off", "active": false, "components": [{"type": "turret"}]}]})"));
  auto& disabled = *o.get_component<turret>();
  auto& asleep = *child(o, "off").get_component<turret>();
  EXPECT_FALSE(disabled.enabled());
  // The object is active, so awake runs even for a disabled component; only enable waits.
  EXPECT_EQ(disabled.awakes, 1);
  EXPECT_EQ(disabled.enables, 0);
  // On an inactive object awake waits as well. Both calls then run inside set_active, before it
  // returns.
  EXPECT_EQ(asleep.awakes, 0);
  child(o, "off").set_active(true);
  EXPECT_EQ(asleep.awakes, 1);
  EXPECT_EQ(asleep.enables, 1);
}

TEST_F(PrefabTest, NestedInstancesCopyTheirTreeWithOverridesAndCanBeReachedInto) {
  // Uses both spellings of a nested prefab, "rig" and "prefab:rig", which must lead to the same
  // file.
  const prefab& squad = load("squad", R"({"name": "squad",
      "components": [{"type": "turret", "muzzle": "@alpha/barrel/muzzle", "targets": ["@alpha", "@bravo"]}],
      "children": [{"prefab": "rig", "name": "alpha", "position": [5, 0, 0], "tag": "Player"},
                   {"prefab": "prefab:rig", "name": "bravo", "active": false}]})");
  // The squad's root plus three objects for each of the two rigs: 1 + 3 + 3.
  EXPECT_EQ(squad.object_count(), 7u);
  game_object& s = instantiate(world, squad);
  game_object& alpha = child(s, "alpha");
  game_object& bravo = child(s, "bravo");
  auto& outer = *s.get_component<turret>();
  // The outer file reaches into the nested copy by its new name, "alpha", so renaming has to
  // happen before references are resolved.
  EXPECT_EQ(outer.muzzle.get(), &child(alpha, "barrel/muzzle"));
  EXPECT_EQ(outer.targets[1].get(), &bravo);
  // Each copy's own references point into that copy, including its "@/rig" root reference.
  expect_refs_inside(alpha, *db);
  // This copy is inactive and has not had its awake, yet its references are already in place:
  // filling them in does not depend on activation.
  expect_refs_inside(bravo, *db);
  EXPECT_EQ(alpha.transform().local_position(), vec3(5, 0, 0));
  EXPECT_NEAR(euler_angles(alpha.transform().local_rotation()).y, 90.0f, 1e-3f);  // not overridden
  // The tag comes from the instance entry, while the layer below is still the one in the rig's
  // file.
  EXPECT_EQ(alpha.tag_text(), "Player");
  EXPECT_EQ(alpha.layer(), 3);
  EXPECT_FALSE(bravo.active_self());
  EXPECT_EQ(bravo.get_component<turret>()->awakes, 0);
}

TEST_F(PrefabTest, InstanceOverridesSetFieldsInsideTheCopyAndReachTheOuterFile) {
  // An override key is the path below the instance, a colon and the component type. ":turret" has
  // no path and so means the instance's root. `muzzle` starts at "gunner", goes up to "base" and
  // down to "lookout", an object the rig's own file does not know.
  const prefab& base = load("base", R"({"name": "base", "children": [
      {"name": "lookout", "components": [{"type": "sight", "zoom": 3}]},
      {"prefab": "rig", "name": "gunner",
       "overrides": {":turret": {"ammo": 40, "muzzle": "@../lookout"},
                     "barrel/muzzle:sight": {"zoom": 8}}}]})");
  game_object& b = instantiate(world, base);
  game_object& gunner = child(b, "gunner");
  auto& t = *gunner.get_component<turret>();
  EXPECT_EQ(t.ammo, 40);
  EXPECT_EQ(t.muzzle.get(), &child(b, "lookout")) << "a reference written in the outer file resolves there";
  EXPECT_EQ(t.pivot.get(), &child(gunner, "barrel").transform()) << "fields not overridden keep the prefab's value";
  // The rig's file says 4; this override reaches two levels down to replace it.
  EXPECT_EQ(child(gunner, "barrel/muzzle").get_component<sight>()->zoom, 8);

  struct broken {
    const char* overrides;
    const char* message;
  };
  // Each row breaks one part of the address: a child that does not exist, a component the root
  // lacks, a key without its colon, and a field the turret does not have.
  for (broken c : {broken{R"({"nowhere:turret": {"ammo": 1}})", "has no child \"nowhere\""},
                   broken{R"({":sight": {"zoom": 1}})", "has no sight component"},
                   broken{R"({"turret": {"ammo": 1}})", "name the component as"},
                   broken{R"({":turret": {"no_such_field": 1}})", "has no field \"no_such_field\""}}) {
    // The child is an instance of the intact rig, so the override is the only thing that can fail.
    db->add_text("prefabs/bad.json",
                 std::string(R"({"children": [{"prefab": "rig", "overrides": )") + c.overrides + "}]}");
    try {
      db->add("prefab:bad", nullptr);
      (void)db->get<prefab>("bad");
      ADD_FAILURE() << "loaded: " << c.overrides;
    } catch (const content_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace vx::content_test
