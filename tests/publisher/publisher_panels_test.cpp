// The small publisher panels: the eye-protection overlay stops game time and gives back the scale it
// found, the ad panel asks for a custom ad on activation only when told to, and the ad-event action's
// date gate opens after 2024-08-10 19:00.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/clock_time.h"
#include "game/publisher/HuYan.h"
#include "game/publisher/ShowAD.h"
#include "game/publisher/VelEventByAnd.h"
#include "host_fixture.h"

namespace publisher_test {
namespace {

// Runs the small publisher panels against a host that records the name of each method asked of it,
// then compares that record or the world's state after every step. The overlay and the ad panel
// are live components in the test world, so activating them, changing the time scale and
// destroying them go through the engine. The date gate is a static function, steered through the
// zone and clock hooks of AreaAdMgr.
class publisher_panels : public host_world {};

TEST_F(publisher_panels, the_eye_protection_overlay_stops_time_and_restores_the_scale_it_found) {
  game::HuYan& made = game::HuYan::Instance();
  EXPECT_EQ(made.object().name(), "HuYan");
  EXPECT_TRUE(made.object().persistent());
  EXPECT_EQ(&game::HuYan::Instance(), &made);

  vx::game_object& overlay = world.create_object("overlay", &made.transform());
  overlay.set_active(false);
  // Starting from 0.5 tells giving back the found scale apart from a plain reset to 1.
  world.set_time_scale(0.5f);
  made.开启护眼();
  EXPECT_TRUE(overlay.active_self());
  EXPECT_EQ(world.time_scale(), 0.0f);
  made.BackTimeScale();
  EXPECT_EQ(world.time_scale(), 0.5f);
  EXPECT_TRUE(overlay.active_self()) << "giving time back does not hide the overlay";
}

TEST_F(publisher_panels, the_ad_panel_asks_on_activation_only_when_told_to) {
  for (const bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    host.clear();
    // The switch is set in the build callback because waking the panel already counts as its first
    // activation.
    auto& panel = build<game::ShowAD>("ad_panel", [&](game::ShowAD& a) { a.isEnableShow = enabled; });
    panel.object().set_active(false);
    panel.object().set_active(true);
    const std::vector<std::string> asked =
        enabled ? std::vector<std::string>{"ShowAD_YS", "ShowAD_YS"} : std::vector<std::string>{};
    EXPECT_EQ(host.methods(), asked) << "once when built, once when shown again";
    host.clear();
    panel.ShowYS();
    panel.ShowTestJL();
    panel.StartGame();
    panel.CleanPackageData();
    panel.AddToDesk();
    // Five calls leave four names, since AddToDesk asks nothing of the host. The direct calls go
    // out whether isEnableShow is on or off.
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"ShowAD_YS", "ShowTestJL", "StartGame", "CleanPackageData"}));
    world.destroy(panel.object());
    step();
  }
}

TEST_F(publisher_panels, the_ad_event_date_gate_opens_after_the_tenth_of_august_2024_at_seven_pm) {
  struct gate_case {
    vx::civil_time reading;
    bool open;
  };
  // The bound itself is closed: 19:00:00 is refused and 19:00:01 passes. The 2025 case has a
  // smaller month, day and hour than the gate, so comparing field by field without regard to the
  // year would fail it.
  const gate_case cases[] = {
      {{.year = 2024, .month = 8, .day = 10, .hour = 19}, false},
      {{.year = 2024, .month = 8, .day = 10, .hour = 19, .second = 1}, true},
      {{.year = 2024, .month = 8, .day = 10, .hour = 18, .minute = 59}, false},
      {{.year = 2025, .month = 1, .day = 1}, true},
  };
  game::AreaAdMgr::device_zone = "Asia/Shanghai";
  for (const gate_case& c : cases) {
    SCOPED_TRACE(vx::clock_time::format_date(c.reading.date()) + " " + std::to_string(c.reading.hour));
    std::string error;
    // The reading is converted in the same zone that device_zone names, so the gate sees the
    // wall-clock time written in the case.
    const auto t = vx::clock_time::from_zone_time(c.reading, "Asia/Shanghai", error);
    ASSERT_TRUE(t) << error;
    // The instant is captured by value because the hook outlives t, which ends with this round of
    // the loop.
    game::AreaAdMgr::device_now = [at = *t] { return at; };
    EXPECT_EQ(game::VelEventByAnd::canShowAd(), c.open);
  }
}

}  // namespace
}  // namespace publisher_test
