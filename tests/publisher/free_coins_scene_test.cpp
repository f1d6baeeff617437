// The free-coins button as content places it, on a small store-like scene against the desktop's host: the
// custom ad that greets it is closed, a tap plays the video, and its end pays the button's 100 coins once.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/asset_db.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/backend_sdl/panel_host_activity.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/GetCoin.h"
#include "publisher_fixture.h"
#include "tests/support/ui_tap.h"

namespace publisher_test {
namespace {

// Loads a one-canvas scene holding the free-coins prefab and plays it by taps alone, as a player
// would. Loading makes the button greet with a custom ad; closing that uncovers the button, whose
// tap starts a one-second video that reports back and pays. The scene comes from this text, so the
// test depends on the prefab's content but not on a real store screen.
constexpr const char* store_like_scene = R"({
  "name": "free_coins_test",
  "objects": [
    {"name": "store", "components": [{"type": "canvas", "sort_order": 1}],
     "children": [{"prefab": "publisher/free_coins", "name": "free_coins_button"}]}
  ]
})";

class free_coins_scene : public publisher_world {
 protected:
  free_coins_scene() {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::clear_main_thread_tasks();
    auto host = std::make_unique<vx::panel_host_activity>(0);
    host->play_video_for("ShowAD_JL", {.object_name = "ADSS", .method = "RVCallBack", .text = ""}, 1);
    host->show_panel_for("ShowAD_YS", "Advertisement");
    vx::host_activity::install(std::move(host));
    // The scene is registered under the name in its text, and the test loads it by that name.
    scenes.register_scene("free_coins_test", 99, store_like_scene);
  }
  ~free_coins_scene() override {
    vx::clear_main_thread_tasks();
    vx::host_activity::install(nullptr);
  }
  void tap_path(const char* path) {
    // The path is looked up again at each tap, because host panels come and go between taps.
    vx::game_object* o = world.find(path);
    ASSERT_NE(o, nullptr) << path;
    test_support::tap(world, o->transform(), frame);
  }
  vx::scene_manager scenes{world, &vx::assets()};
};

TEST_F(free_coins_scene, the_button_pays_its_coins_after_the_video_once) {
  // A starting balance of 5 tells adding from overwriting: 5 + 100 gives 105, while a plain store
  // of the reward would give 100.
  vx::player_prefs::current().set_int(game::keys::total_coins, 5);
  scenes.load_scene("free_coins_test");
  step();
  ASSERT_NE(world.find_object_of_type<game::GetCoin>(), nullptr);
  ASSERT_NE(vx::panel_host_activity::showing(), nullptr) << "a custom ad greets the button";
  // The ad lies over the button, so it has to be closed before the button can be tapped.
  tap_path("host_ad_panel/close_button");
  ASSERT_EQ(vx::panel_host_activity::showing(), nullptr);

  tap_path("store/free_coins_button");
  ASSERT_NE(vx::panel_host_activity::showing(), nullptr) << "the video plays";
  step(70);
  EXPECT_EQ(vx::player_prefs::current().get_int(game::keys::total_coins), 105);
  tap_path("host_ad_panel/close_button");
  // Another 70 frames outlast a second countdown, so a repeated payment would show as 205.
  step(70);
  EXPECT_EQ(vx::player_prefs::current().get_int(game::keys::total_coins), 105);
}

}  // namespace
}  // namespace publisher_test
