// Rewarded videos through the host: the bridge lives on one persistent object named "ADSS", each request
// names the host method, and the reward is paid when the host answers "RVCallBack" — once per request,
// to the action of the latest request.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/mission/show_values.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/ADSS.h"
#include "game/publisher/GetCoin.h"
#include "game/publisher/ShowAD.h"
#include "host_fixture.h"

namespace publisher_test {
namespace {

using game::ADSS;

// Follows a rewarded video from the request to the payment. A button or panel asks ADSS, which
// calls a method on the recording host, and the test then plays the host by sending "RVCallBack"
// to the object named "ADSS". Payment is read from the coin and cash totals in the preferences.
// One reward waits at a time: a newer request replaces it and a reply uses it up, so the order of
// requests and answers decides each expected total.
class rewarded_video : public host_world {};

TEST_F(rewarded_video, the_bridge_is_one_persistent_object_named_after_it) {
  ADSS& first = ADSS::Ins();
  EXPECT_EQ(&ADSS::Ins(), &first);
  EXPECT_EQ(first.object().name(), "ADSS");
  EXPECT_TRUE(first.object().persistent());
  // Unloading the scene and running a frame would remove an ordinary scene object; a bridge lost
  // here would make the next Ins() return another one.
  world.unload_scene_objects();
  step();
  EXPECT_EQ(&ADSS::Ins(), &first) << "the bridge survives scene changes";
}

TEST_F(rewarded_video, each_request_calls_its_host_method) {
  struct request_case {
    const char* what;
    std::function<void(ADSS&)> ask;
    const char* method;
  };
  // The host's names often differ from the member's: ShowCustomAd goes out as "ShowAD_YS", and
  // ShowAD_JL and ShowRewardVideoAd share one host method.
  const std::vector<request_case> cases = {
      {"ShowCustomAd", [](ADSS& a) { a.ShowCustomAd(); }, "ShowAD_YS"},
      {"ShowAD_JL", [](ADSS& a) { a.ShowAD_JL(); }, "ShowAD_JL"},
      {"ShowRewardVideoAd", [](ADSS& a) { a.ShowRewardVideoAd(); }, "ShowAD_JL"},
      {"StartGame", [](ADSS& a) { a.StartGame(); }, "StartGame"},
      {"CleanPackageData", [](ADSS& a) { a.CleanPackageData(); }, "CleanPackageData"},
      {"ShowTestJL", [](ADSS& a) { a.ShowTestJL(); }, "ShowTestJL"},
      {"GameExit", [](ADSS& a) { a.GameExit(); }, "GameExit"},
      {"ShowAD_Panel", [](ADSS& a) { a.ShowAD_Panel(); }, "ShowAD_Panel"},
  };
  for (const request_case& c : cases) {
    SCOPED_TRACE(c.what);
    host.clear();
    c.ask(ADSS::Ins());
    // Asserting the count first ends the test before calls()[0] could read an empty list; it also
    // catches a request that is sent twice.
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].method, c.method);
    EXPECT_TRUE(host.calls()[0].args.empty());
  }
}

TEST_F(rewarded_video, free_coins_are_paid_once_per_video_however_often_the_host_reports_it) {
  // A balance of 40 shows that the reward is added, not written over the total: 40 + 25 = 65, and
  // 65 + 25 = 90 after the second request.
  prefs().set_int(game::keys::total_coins, 40);
  auto& coin = build<game::GetCoin>("free_coins_button", [](game::GetCoin& g) { g.value = 25; });
  EXPECT_EQ(host.methods(), std::vector<std::string>{"ShowAD_YS"}) << "a custom ad when the button appears";
  host.clear();

  coin.getCoin();
  EXPECT_EQ(host.methods(), std::vector<std::string>{"ShowAD_JL"});
  EXPECT_EQ(prefs().get_int(game::keys::total_coins), 40) << "nothing is paid before the host confirms";
  answer("ADSS", "RVCallBack", "");
  EXPECT_EQ(prefs().get_int(game::keys::total_coins), 65);
  // No getCoin call comes between the two answers, so the first has already used up the waiting
  // reward.
  answer("ADSS", "RVCallBack", "");
  EXPECT_EQ(prefs().get_int(game::keys::total_coins), 65) << "a second report pays nothing";

  coin.getCoin();
  answer("ADSS", "RVCallBack", "");
  EXPECT_EQ(prefs().get_int(game::keys::total_coins), 90) << "a new request pays again";
}

TEST_F(rewarded_video, the_reward_redraws_the_balance_label_even_after_the_button_is_gone) {
  auto& label = build<game::show_values>("coins_label", [](game::show_values&) {});
  auto& coin = build<game::GetCoin>("free_coins_button", [&](game::GetCoin& g) {
    g.value = 10;
    g.valueUI = vx::ref<game::show_values>(&label);
  });
  coin.getCoin();
  // The button is destroyed while its video is still pending, so the reward must carry the amount
  // and the label with it and not reach back into the GetCoin component.
  world.destroy(coin.object());
  step();
  answer("ADSS", "RVCallBack", "");
  EXPECT_EQ(prefs().get_int(game::keys::total_coins), 10);
  EXPECT_EQ(label.coins_count, 10);
}

TEST_F(rewarded_video, the_latest_request_decides_what_the_reward_pays) {
  auto& panel = build<game::ShowAD>("ad_panel", [](game::ShowAD&) {});
  auto& coin = build<game::GetCoin>("free_coins_button", [](game::GetCoin& g) { g.value = 7; });
  // The panel's cash reward is waiting when getCoin replaces it, so the single answer pays 7 coins
  // and no cash.
  panel.Show_JL();
  coin.getCoin();
  answer("ADSS", "RVCallBack", "");
  EXPECT_EQ(prefs().get_int(game::keys::total_coins), 7);
  EXPECT_EQ(prefs().get_int(game::keys::Total_Cash), 0) << "the replaced cash reward never runs";

  // Asked for alone, the same panel request pays 500, which proves that the zero above came from
  // the replacement and not from a cash reward that never pays.
  panel.Show_JL();
  answer("ADSS", "RVCallBack", "");
  EXPECT_EQ(prefs().get_int(game::keys::Total_Cash), 500);
}

TEST_F(rewarded_video, no_host_means_no_reward_and_no_failure) {
  // The host refuses this one method, so the request fails at the call and no answer ever follows.
  host.fail_calls_to("ShowAD_JL", "no such method");
  auto& coin = build<game::GetCoin>("free_coins_button", [](game::GetCoin& g) { g.value = 5; });
  // Capturing starts after the button is built, so only messages from the request and the three
  // frames after it are counted.
  vx::log_capture log;
  coin.getCoin();
  step(3);
  EXPECT_EQ(prefs().get_int(game::keys::total_coins), 0);
  EXPECT_EQ(log.count(vx::log_level::error), 0);
}

}  // namespace
}  // namespace publisher_test
