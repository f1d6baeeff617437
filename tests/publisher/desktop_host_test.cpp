// The desktop's stand-in for the publisher's host: a taught screen shows a panel over every canvas, a
// taught link opens only what the URL check accepts, a video's countdown runs in real time while the game
// stands still and pays on the main thread once, and a new screen replaces the one showing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/platform/backend_sdl/panel_host_activity.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_text.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/ADSS.h"
#include "game/publisher/GetCoin.h"
#include "publisher_fixture.h"

namespace publisher_test {
namespace {

// Runs publisher screens, links and a paid video on the desktop host, which draws panels inside
// the game world. The constructor teaches the host what each method name does; tests then call
// those methods, directly or through a coin button, and step the world until the panel, the opened
// address or the coin balance can be checked. The installed host, the task queue and the
// preferences are shared by the whole process, so they are set up afresh for each test.
class desktop_host : public publisher_world {
 protected:
  desktop_host() {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::clear_main_thread_tasks();
    auto h = std::make_unique<vx::panel_host_activity>(0);
    // When the one-second countdown ends, the host reports to method RVCallBack on the object
    // named ADSS, the route by which the coins are paid.
    h->play_video_for("ShowAD_JL", {.object_name = "ADSS", .method = "RVCallBack", .text = ""}, 1);
    h->show_panel_for("ShowAD_YS", "Advertisement");
    h->show_panel_for("MoreGame", "More games");
    // The address is looked up at call time through this fixture, so a test can change policy_link
    // between calls. It also means that the host must not be called once the fixture has gone.
    h->open_link_for("Policy", [this] { return policy_link; });
    // A plain pointer is kept because ownership moves to the installed host on the next line.
    host = h.get();
    vx::host_activity::install(std::move(h));
  }
  // Queued tasks are cleared before the host is removed, so that a report still waiting cannot run
  // in the next test.
  ~desktop_host() override {
    vx::clear_main_thread_tasks();
    vx::host_activity::install(nullptr);
  }

  static std::string caption_of(const vx::host_ad_panel& panel) {
    for (vx::ui_text* t : panel.object().get_components_in_children<vx::ui_text>())
      if (t->object().name() == "caption") return t->text;
    return {};
  }

  std::string policy_link = "https://maker.example/privacy";
  vx::panel_host_activity* host = nullptr;
};

TEST_F(desktop_host, screens_are_panels_over_the_game_and_links_pass_the_url_check) {
  struct screen_case {
    const char* method;
    std::string link;
    const char* caption;  // null: no panel
    bool opened;
  };
  const screen_case cases[] = {
      {"ShowAD_YS", "", "Advertisement", false},
      {"MoreGame", "", "More games", false},
      {"Policy", "https://maker.example/privacy", nullptr, true},
      {"Policy", "javascript:alert(1)", nullptr, false},
      {"Policy", "", nullptr, false},
  };
  for (const screen_case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.link);
    // The list of opened addresses outlives a single call, so without this reset a refused link
    // would still find the address accepted in the case before it.
    vx::application::clear_opened_urls();
    policy_link = c.link;
    vx::log_capture log;
    vx::host_activity::current().call(c.method);
    step();
    vx::host_ad_panel* panel = vx::panel_host_activity::showing();
    if (c.caption) {
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(caption_of(*panel), c.caption);
      EXPECT_GT(panel->object().get_component<vx::canvas>()->sort_order, 1000) << "over every canvas";
      // Closing takes effect by the next step; a panel left open would make the following link
      // cases find one where they expect none.
      panel->close();
      step();
    } else {
      EXPECT_EQ(panel, nullptr);
    }
    EXPECT_EQ(vx::application::opened_urls(), c.opened ? std::vector<std::string>{c.link} : std::vector<std::string>{});
  }
}

TEST_F(desktop_host, a_video_counts_down_in_real_time_while_the_game_stands_still_and_pays_once) {
  vx::player_prefs::current().set_int(game::keys::total_coins, 0);
  auto& coin = build<game::GetCoin>("free_coins_button", [](game::GetCoin& g) { g.value = 30; });
  step();
  ASSERT_NE(vx::panel_host_activity::showing(), nullptr) << "the button's custom ad";
  // Game time stops here, so a countdown that used it would stay at its start and the 30 coins
  // would not arrive.
  world.set_time_scale(0);
  coin.getCoin();
  step();
  vx::host_ad_panel* video = vx::panel_host_activity::showing();
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(caption_of(*video), "Advertisement");
  EXPECT_EQ(world.find_objects_of_type<vx::host_ad_panel>().size(), 1u) << "the video replaced the ad";
  // With the step after getCoin, 56 frames have passed, short of the one-second video. Ten more
  // carry it past the end, and the balance goes from 0 to 30.
  step(55);
  EXPECT_EQ(vx::player_prefs::current().get_int(game::keys::total_coins), 0);
  step(10);
  EXPECT_EQ(vx::player_prefs::current().get_int(game::keys::total_coins), 30);
  step(120);
  EXPECT_EQ(vx::player_prefs::current().get_int(game::keys::total_coins), 30) << "a panel left open pays once";
  EXPECT_NE(vx::panel_host_activity::showing(), nullptr) << "the player closes it";
}

}  // namespace
}  // namespace publisher_test
