// Scenes: switches happen at the end of the frame, persistent objects survive, background loads hold at
// 0.9 until activation is allowed, reloads rebuild, and a bad scene never touches the running one.
#include "engine/content/scene_manager.h"

#include <gtest/gtest.h>

#include "engine/content/asset_db.h"
#include "engine/content/content_error.h"
#include "engine/core/log.h"
#include "tests/content/test_components.h"

namespace vx::content_test {
namespace {

// The turret's muzzle path "@/logo" points forward to a root listed after the one that holds it,
// so the reference can resolve only once the objects of the whole scene exist.
constexpr const char* menu_json = R"({"name": "main_menu", "objects": [
  {"name": "title", "components": [{"type": "turret", "ammo": 1, "muzzle": "@/logo"}]},
  {"name": "logo"},
  {"name": "switcher", "components": [{"type": "scene_switcher", "next_scene": "1"}], "active": false}]})";

// The enemy takes its sight from the shell prefab, whose zoom of 2 differs from the component's
// own default of 1, so a zoom of 2 proves the prefab was applied. The scene name "1" is text:
// load_scene("1") goes by name, load_scene(1) by index.
constexpr const char* level_json = R"({"name": "1", "objects": [
  {"name": "ground"},
  {"prefab": "shell", "name": "enemy", "position": [0, 0, 30]}]})";

class SceneTest : public testing::Test {
 protected:
  SceneTest() : db(memory_assets()), scenes(world, db.get()) {
    db->add_text("prefabs/shell.json", R"({"components": [{"type": "sight", "zoom": 2}]})");
    db->add_text("scenes/level.json", level_json);
    // A scene is registered either as JSON text, as here, or as the key of a file in the asset
    // database, as on the next line.
    scenes.register_scene("main_menu", 0, menu_json);
    scenes.register_scene("1", 1, "scenes/level.json");
  }

  void step(int frames = 1) { world.step_frames(frames, 1.0f / 60); }

  // The scene manager is built from the world and the database, so both must be declared before
  // it; it is then also destroyed before them.
  runtime world;
  std::unique_ptr<asset_db> db;
  scene_manager scenes;
};

TEST_F(SceneTest, LoadSceneSwitchesAtTheEndOfTheFrameAndPersistentObjectsSurvive) {
  scenes.load_scene("main_menu");  // outside a frame: at once
  EXPECT_EQ(scenes.active_scene_name(), "main_menu");
  EXPECT_EQ(scenes.active_scene_index(), 0);
  game_object* title = world.find("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->get_component<turret>()->muzzle.get(), world.find("logo"));  // across roots

  game_object& keeper = world.create_object("keeper");
  world.dont_destroy_on_load(keeper);
  // The raw title pointer dangles once the menu is gone; a ref turns false instead, so the check
  // after the switch uses the ref.
  ref<game_object> old_title(title);
  // The flag is static and outlives a test, so it is cleared before the frame that should set it.
  scene_switcher::old_scene_seen_after_request = false;
  // The switcher, kept off in the file so that other tests can step the menu, asks for "1" in its update.
  for (game_object* root : world.root_objects())
    if (root->name() == "switcher") root->set_active(true);
  // One frame covers the whole path: update requests "1", late_update still finds the menu and
  // sets the flag, and the switch follows at the end of the frame.
  step();
  EXPECT_TRUE(scene_switcher::old_scene_seen_after_request) << "the old scene went before the frame ended";
  EXPECT_FALSE(old_title);
  EXPECT_EQ(world.find("switcher"), nullptr);
  EXPECT_NE(world.find("ground"), nullptr);
  EXPECT_EQ(world.find("enemy")->get_component<sight>()->zoom, 2.0f);
  // Comparing addresses shows that the same object survived, not a copy made in the new scene.
  EXPECT_EQ(world.find("keeper"), &keeper);
  EXPECT_EQ(scenes.active_scene_name(), "1");
  EXPECT_EQ(scenes.active_scene_index(), 1);
}

TEST_F(SceneTest, ReloadRebuildsTheActiveSceneFromItsFile) {
  // Nothing has been loaded yet, so there is no active scene to reload.
  EXPECT_THROW(scenes.reload_active_scene(), std::logic_error);
  scenes.load_scene(1);
  ref<game_object> enemy(world.find("enemy"));
  // The edit touches the live instance alone; if the reload reused it, the zoom would read 9 below
  // instead of 2.
  enemy->get_component<sight>()->zoom = 9;
  scenes.reload_active_scene();
  EXPECT_FALSE(enemy);
  ASSERT_NE(world.find("enemy"), nullptr);
  EXPECT_EQ(world.find("enemy")->get_component<sight>()->zoom, 2.0f);
  // Ground and enemy make two; four would mean that the old objects stayed beside the new ones.
  EXPECT_EQ(world.object_count(), 2u);
  EXPECT_EQ(scenes.active_scene_name(), "1");
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  scenes.load_scene("main_menu");
  auto op = scenes.load_scene_async("1");
  // Activation is held before any frame runs, so the load cannot switch scenes however quickly it
  // gets through its work.
  op->set_allow_scene_activation(false);
  EXPECT_EQ(op->progress(), 0.0f);
  std::vector<float> seen;
  for (int i = 0; i < 8; ++i) {
    step();
    seen.push_back(op->progress());
  }
  EXPECT_LT(seen[0], seen[1]);
  EXPECT_LT(seen[1], seen[2]);
  EXPECT_EQ(seen.back(), 0.9f);  // exactly: the loading screen compares against it
  EXPECT_FALSE(op->is_done());
  EXPECT_EQ(scenes.active_scene_name(), "main_menu");
  EXPECT_NE(world.find("title"), nullptr);

  op->set_allow_scene_activation(true);
  step();
  EXPECT_TRUE(op->is_done());
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(scenes.active_scene_name(), "1");
  EXPECT_EQ(world.find("title"), nullptr);
  EXPECT_NE(world.find("ground"), nullptr);
}

// The source is scene JSON or a file key. The file is what content_error must report, and the
// fragment must appear both in the exception's text and in the log of a background load.
struct broken_scene {
  const char* what;
  const char* source;
  const char* file;
  const char* fragment;
};

// The rows fail for different reasons: parsing, component lookup, reference lookup, a nested
// prefab and a file that is not there. Inline sources are reported as "scene:" plus the registered
// name, a missing file by its own key.
const broken_scene broken_scenes[] = {
    {"malformed JSON", R"({"name": "broken", "objects": [)", "scene:broken", "malformed JSON"},
    {"unknown type", R"({"objects": [{"name": "a", "components": [{"type": "laser"}]}]})", "scene:broken",
     "a: components[0].type: unknown component type"},
    {"bad reference", R"({"objects": [{"name": "a", "components": [{"type": "turret", "muzzle": "@/b"}]}]})",
     "scene:broken", "a: turret.muzzle: reference"},
    {"missing nested prefab", R"({"objects": [{"prefab": "ghost"}]})", "scene:broken", "ghost: prefab"},
    {"missing file", "scenes/nowhere.json", "scenes/nowhere.json", "no such file"},
};

TEST_F(SceneTest, ABadSceneFailsTheLoadAndLeavesTheRunningSceneUntouched) {
  scenes.load_scene("main_menu");
  ref<game_object> title(world.find("title"));
  const size_t objects = world.object_count();
  for (const broken_scene& c : broken_scenes) {
    SCOPED_TRACE(c.what);
    // Registering the same name with the same index again replaces the source, which lets each row
    // reuse "broken". A different name on a taken index is refused, as the last check of this test
    // shows.
    scenes.register_scene("broken", 7, c.source);
    try {
      scenes.load_scene("broken");
      ADD_FAILURE() << "loaded without an error";
    } catch (const content_error& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
    // The capture starts after the direct load has failed and lasts for one row, so the fragment
    // found in it comes from this row's background load.
    log_capture log;
    // A background load does not throw for bad content: it finishes as done and failed, and the
    // reason goes to the operation and the log.
    auto op = scenes.load_scene_async("broken");
    step(5);
    EXPECT_TRUE(op->is_done());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(log.contains(c.fragment)) << op->error();
    EXPECT_TRUE(title);
    EXPECT_EQ(world.object_count(), objects);
    EXPECT_EQ(scenes.active_scene_name(), "main_menu");
  }
  EXPECT_THROW(scenes.load_scene("no_such_scene"), content_error);
  EXPECT_THROW(scenes.load_scene(42), content_error);
  EXPECT_THROW(scenes.register_scene("other", 0, menu_json), std::invalid_argument);
}

}  // namespace
}  // namespace vx::content_test
