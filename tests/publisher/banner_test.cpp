// The bottom banner on the recording SDK: created and requested with its object, shown along the bottom
// edge once loaded, retried 4 s after each failure, and given up for good when another network takes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/banner_ads_implmentation.h"
#include "publisher_fixture.h"

namespace publisher_test {
namespace {

using game::banner_ads_implmentation;
using banner_strip = publisher_world;

// Drives a banner object through a recording ad SDK. The fixture builds one whose id is "P"; the
// tests fire SDK events by hand, step the world so that the object reacts, then compare the
// recorded calls, such as "load P", with the object's own status fields. Retry delays are measured
// in game time, by stepping until the number of "load P" calls grows. The last test builds its own
// banner, because that one needs a screen area wired in before it is created.
class banner_on_screen : public publisher_world {
 protected:
  banner_on_screen() {
    // The id is set in the setup callback because creation already issues "create P" and "load P";
    // setting it afterwards would be too late for both.
    ad = &build<banner_ads_implmentation>("banner", [](banner_ads_implmentation& b) { b.banner = "P"; });
  }
  int loads() const { return static_cast<int>(std::count(banners.calls().begin(), banners.calls().end(), "load P")); }
  /// Steps until another load is requested (at most `seconds`) and returns the game time it came at.
  double step_until_next_load(double seconds) {
    // Counting from the value on entry keeps earlier loads out of the result. A return of -1 means
    // the time ran out, which is what the tests without a retry expect.
    const int before = loads();
    const double give_up = world.time() + seconds;
    while (loads() == before && world.time() < give_up) step();
    return loads() > before ? world.time() : -1;
  }
  banner_ads_implmentation* ad = nullptr;
};

TEST_F(banner_on_screen, is_requested_when_created_and_shown_along_the_bottom_once_loaded) {
  EXPECT_EQ(banners.calls(), (std::vector<std::string>{"create P", "load P"}));
  EXPECT_EQ(ad->debug_information, "loading_request");
  EXPECT_EQ(vx::application::sleep_timeout(), vx::application::never_sleep);
  banners.fire_loaded("P");
  step();
  EXPECT_EQ(ad->status_of_banner, "loaded");
  EXPECT_EQ(banners.calls().back(), "show P 670");
  // Loading and showing are separate states: the show call has gone out, but the flag turns true
  // only after the impression event.
  EXPECT_FALSE(ad->showing);
  banners.fire_impression("P");
  step();
  EXPECT_TRUE(ad->showing);
  EXPECT_EQ(ad->status_of_banner, "showing");
}

TEST_F(banner_on_screen, retries_each_failure_four_seconds_later) {
  for (int failure = 1; failure <= 3; ++failure) {
    SCOPED_TRACE("failure " + std::to_string(failure));
    banners.fire_failed("P", "no fill");
    step();
    const double failed_at = world.time();
    EXPECT_EQ(ad->status_of_banner, "error");
    EXPECT_EQ(ad->debug_information, "loading_failed-0");
    // Six seconds leaves room for the 4 s delay. The tolerance is 1.5 frames because the time is
    // read after whole steps, so a retry can be seen slightly late.
    const double retried_at = step_until_next_load(6);
    EXPECT_NEAR(retried_at - failed_at, 4.0, 1.5 * frame);
    EXPECT_EQ(ad->debug_information, "loading_request");
  }
  EXPECT_EQ(loads(), 4);  // the first request and one retry per failure
  EXPECT_EQ(ad->failed_attempt, 0);
}

// The failure comes first so that a retry is already pending when the other network takes over.
// Waiting 6 s passes the 4 s mark, which shows that the pending retry was dropped too.
TEST_F(banner_on_screen, taken_by_another_network_is_neither_retried_nor_shown_late) {
  banners.fire_failed("P", "no fill");
  step();
  ad->send_message(game::msg::other_network_captured_banner);
  EXPECT_FALSE(ad->permit_banner);
  EXPECT_EQ(banners.calls().back(), "dispose P");
  banners.fire_loaded("P");
  EXPECT_EQ(step_until_next_load(6), -1);
  EXPECT_EQ(banners.calls().back(), "dispose P");
  EXPECT_NE(ad->status_of_banner, "loaded");
}

TEST_F(banner_on_screen, a_failure_after_banners_are_forbidden_is_not_retried) {
  ad->permit_banner = false;
  banners.fire_failed("P", "no fill");
  step();
  EXPECT_EQ(ad->status_of_banner, "error");
  EXPECT_EQ(step_until_next_load(6), -1);
  banners.fire_loaded("P");
  step();
  EXPECT_EQ(ad->status_of_banner, "loaded");
  // The last call is still the request made at creation: the late load changes the status but adds
  // no show call.
  EXPECT_EQ(banners.calls().back(), "load P") << "a late load is not shown";
}

TEST_F(banner_on_screen, is_disposed_with_its_object_and_says_so) {
  vx::log_capture log;
  world.destroy(ad->object());
  step();
  EXPECT_EQ(banners.calls().back(), "dispose P");
  EXPECT_TRUE(log.contains("AdViewTest was destroyed!", vx::log_level::info));
  banners.fire_loaded("P");
  step();  // no view left to call back into
}

TEST_F(banner_on_screen, writes_a_line_when_clicked) {
  vx::log_capture log;
  banners.fire_click("P");
  step();
  EXPECT_TRUE(log.contains("Ad view clicked.", vx::log_level::info));
}

TEST_F(banner_strip, a_desktop_keeps_the_bottom_strip_while_a_banner_shows) {
  vx::game_object& area = world.create_object("area");
  auto& ad = build<banner_ads_implmentation>("banner", [&](banner_ads_implmentation& b) {
    b.banner = "P";
    b.desktop_area = vx::ref<vx::game_object>(&area);
  });
  // Creating the banner leaves the area hidden. A load reveals it without waiting for an
  // impression, and the capture message hides it again at once, with no step between.
  EXPECT_FALSE(area.active_self());
  banners.fire_loaded("P");
  step();
  EXPECT_TRUE(area.active_self());
  ad.send_message(game::msg::other_network_captured_banner);
  EXPECT_FALSE(area.active_self());
}

}  // namespace
}  // namespace publisher_test
