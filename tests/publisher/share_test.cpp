// Sharing on the recording plugin: the invitation with the rate link, the screen in portrait for the share
// sheet and back in landscape after the fourth frame, with or without a plugin, and the desktop's notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/Share.h"
#include "game/publisher/links.h"
#include "publisher_fixture.h"

namespace publisher_test {
namespace {

using game::Share;
using share = publisher_world;
using record = vx::recording_share_plugin::share_record;

// Drives a Share component by message or direct call and reads the results from the application's
// orientation, the recording plugin and the log. The component needs a frame after it is built to
// start, which is when it looks for the plugin and hides its notice, so tests that rely on this
// step once before going on. Timed effects are then followed by stepping a fixed number of frames.
TEST_F(share, sends_the_invitation_and_turns_the_screen_back_to_landscape_after_the_fourth_frame) {
  struct share_case {
    const char* name;
    bool plugin;
    std::vector<record> shared;
  };
  const share_case cases[] = {
      {"with the plugin",
       true,
       {{"Vantorix", "Real awesome game", "Try this game as a challenge https://play.example/details?id=vx"}}},
      {"without the plugin", false, {}},
  };
  for (const share_case& c : cases) {
    SCOPED_TRACE(c.name);
    sharing.clear();
    // Availability is set before the component is built, because the plugin is looked up when it
    // starts.
    sharing.set_available(c.plugin);
    // The link is appended to the message text, so it must be in place before the share is sent.
    game::links::rate_us_link = "https://play.example/details?id=vx";
    Share& s = build<Share>(c.name, [](Share&) {});
    step();
    s.send_message(game::msg::share_game);
    std::vector<vx::screen_orientation> seen;
    // One orientation is noted after each frame. The fourth entry is the first in landscape, and
    // the fifth shows that it stays there.
    for (int f = 0; f < 5; ++f) {
      step();
      seen.push_back(vx::application::orientation());
    }
    using o = vx::screen_orientation;
    EXPECT_EQ(seen, (std::vector<o>{o::portrait, o::portrait, o::portrait, o::landscape_left, o::landscape_left}));
    EXPECT_EQ(sharing.shares(), c.shared);
  }
}

TEST_F(share, tells_whether_the_platform_has_the_plugin_when_it_starts) {
  vx::log_capture log;
  sharing.set_available(false);
  build<Share>("share", [](Share&) {});
  step();
  EXPECT_EQ(Share::sharePluginClass, nullptr);
  EXPECT_TRUE(log.contains("sharePluginClass is null", vx::log_level::info));
}

TEST_F(share, logs_around_the_plugin_call) {
  vx::log_capture log;
  Share::CallShare("t", "s", "x");
  ASSERT_EQ(sharing.shares().size(), 1u);
  std::vector<std::string> lines;
  for (const auto& e : log.entries()) lines.push_back(e.text);
  // The whole log is compared, so an extra line or a swapped order fails as well.
  EXPECT_EQ(lines, (std::vector<std::string>{"share call start", "share call end"}));
}

TEST_F(share, on_a_desktop_shows_its_notice_for_a_couple_of_seconds) {
  vx::game_object& notice = world.create_object("notice");
  Share& s = build<Share>("share", [&](Share& sh) { sh.notice = vx::ref<vx::game_object>(&notice); });
  step();
  EXPECT_FALSE(notice.active_self());
  s.share_game();
  step();
  EXPECT_TRUE(notice.active_self());
  // With the frame above this makes 61 frames, just over one second at 60 per second, and the
  // notice still shows. The next 61 bring it to 122 frames, about 2.03 s, by which time it is
  // hidden.
  step(60);
  EXPECT_TRUE(notice.active_self());
  step(61);
  EXPECT_FALSE(notice.active_self());
}

}  // namespace
}  // namespace publisher_test
