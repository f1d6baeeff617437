// The success panel's double-coins offer played against the desktop's own host: the button opens the
// full-window video panel, which pays once its countdown has run out (in real time, while the game stands
// still), closes on its button, and never pays twice; a video closed early pays nothing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/platform/backend_sdl/panel_host_activity.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/mission_entry.h"
#include "game/profile/vocabulary.h"
#include "publisher_fixture.h"
#include "tests/support/ui_tap.h"

namespace publisher_test {
namespace {

// Plays level 1 to its success panel, taps the double-coins button and follows the coins through
// the video that the desktop host shows. The button opens a panel, the panel's countdown reports
// to ADSS, and that report raises both the saved balance and the amount on the panel. The tests
// read the balance before the tap and compare against it, so they do not depend on how much the
// level pays.
class double_coins : public publisher_world {
 protected:
  double_coins() {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::clear_main_thread_tasks();
    auto host = std::make_unique<vx::panel_host_activity>(0);
    // This must be taught before the button is tapped, since the tap reaches the video by this
    // method name.
    host->play_video_for("ShowAD_JL", {.object_name = "ADSS", .method = "RVCallBack", .text = ""}, video_seconds);
    vx::host_activity::install(std::move(host));
    vx::register_build_scenes(scenes, vx::assets());
  }
  ~double_coins() override {
    vx::clear_main_thread_tasks();
    vx::host_activity::install(nullptr);
  }

  // Level 1 played to its success panel: the objective's OK, then the win the target's death reports.
  void win_level_one() {
    // The scenes must be registered by then, which the constructor does. The loops below stop as
    // soon as their state is reached; 3000 and 120 frames are upper limits that turn a hang into a
    // failed assertion.
    game::start_mission(scenes, 1);
    hud = world.find_with_tag(game::tags::ingamegui)->get_component<game::InGameGUI>();
    for (int i = 0; i < 3000 && !hud->mission_objective_panel->active_self(); ++i) step();
    ASSERT_TRUE(hud->mission_objective_panel->active_self());
    tap_on(*hud->mission_objective_panel, "ok_button");
    // Reports the win directly instead of playing the level, so the test needs no shooting or
    // aiming.
    hud->object().get_component<game::GameManager>()->game_won_called();
    for (int i = 0; i < 120 && !hud->is_game_ended; ++i) step();
    ASSERT_TRUE(hud->level_success_panel->active_self());
    step(90);
  }
  void tap_on(vx::game_object& panel, const char* path) {
    vx::transform* button = panel.transform().find(path);
    // A wrong path fails here with its name, before the null pointer would be used in the tap.
    ASSERT_NE(button, nullptr) << path;
    test_support::tap(world, *button, frame);
  }
  int coins() { return vx::player_prefs::current().get_int(game::keys::total_coins); }

  static constexpr float video_seconds = 2;
  vx::scene_manager scenes{world, &vx::assets()};
  game::InGameGUI* hud = nullptr;
};

TEST_F(double_coins, the_video_panel_doubles_the_reward_once) {
  win_level_one();
  const int paid = coins();
  // The amount on the panel is the reward to be repeated. With a balance of 150 and a reward of
  // 100, the video must leave 250 saved and 200 on the panel.
  const int reward = hud->total_coins;
  ASSERT_GT(reward, 0);
  tap_on(*hud->level_success_panel, "double_coins_button");
  vx::host_ad_panel* panel = vx::panel_host_activity::showing();
  ASSERT_NE(panel, nullptr) << "the video plays";
  // Stops ten frames short of the two-second countdown; the 20 frames after it end ten past, so
  // both sides of the payment are checked.
  step(static_cast<int>(video_seconds / frame) - 10);
  EXPECT_EQ(coins(), paid) << "nothing before the video's end";
  step(20);
  EXPECT_EQ(coins(), paid + reward);
  EXPECT_EQ(hud->total_coins, 2 * reward);
  EXPECT_TRUE(hud->doubled_panel->active_self());

  tap_on(panel->object(), "close_button");
  step();
  EXPECT_EQ(vx::panel_host_activity::showing(), nullptr);
  // Sends the host's own report a second time, straight to its receiver. The balance is read with
  // no step between, and it must not have moved.
  vx::host_callbacks::deliver("ADSS", "RVCallBack", "");
  EXPECT_EQ(coins(), paid + reward) << "a repeated report pays nothing";
}

TEST_F(double_coins, a_video_closed_early_pays_nothing) {
  win_level_one();
  const int paid = coins();
  tap_on(*hud->level_success_panel, "double_coins_button");
  vx::host_ad_panel* panel = vx::panel_host_activity::showing();
  ASSERT_NE(panel, nullptr);
  step(10);
  tap_on(panel->object(), "close_button");
  // Waits twice the video's full length, so a countdown that kept running after the close would
  // have paid by now.
  step(static_cast<int>(2 * video_seconds / frame));
  EXPECT_EQ(vx::panel_host_activity::showing(), nullptr);
  EXPECT_EQ(coins(), paid);
  EXPECT_FALSE(hud->doubled_panel->active_self());
}

}  // namespace
}  // namespace publisher_test
