// The links every screen opens, chosen by the store the build is for and the platform it runs on, at the
// component's creation and again at its start; addresses come from the placed component, trimmed.
#include <gtest/gtest.h>

#include <string>

#include "game/mission/shared_state.h"
#include "game/publisher/links.h"
#include "publisher_fixture.h"

namespace publisher_test {
namespace {

using game::links;
using links_selection = publisher_world;

// Fills a links component with distinct addresses, lets it publish them into static fields, and
// compares those fields after creation and again after the first step. Distinct values matter: a
// wrong choice then shows which source it came from. The choice is made in two passes, so a static
// can hold one address when the component is created and another once it has started. Later tests
// overwrite single fields after the fill to try blanks.
void fill(links& l, int store) {
  l.plate_form = store;
  l.android_app_link = "https://play.example/details?id=vx";
  l.android_more_games = "https://play.example/dev?id=maker";
  l.ios_rate_app = "id100";
  l.ios_more_app = "id200";
  l.amazon_app_link = "amzn://apps/android?p=vx";
  l.amazon_more_games = "amzn://apps/android?p=vx&showAll=1";
  l.ios_store_prefix = "itms-apps://apps.example/app/";
  l.privacy_page = "https://maker.example/privacy";
  l.social_page = "https://social.example/maker";
}

// The rate link has two columns because it may change between creation and start; the other links
// are compared after the start.
struct selection_case {
  const char* name;
  vx::platform_kind platform;
  int store;
  std::string rate_when_created;
  std::string rate, more, more1;
};

TEST_F(links_selection, follows_the_store_and_the_platform) {
  const std::string ios_rate = "itms-apps://apps.example/app/id100";
  const std::string ios_more = "itms-apps://apps.example/app/id200";
  const selection_case cases[] = {
      {"android build on android", vx::platform_kind::android, links::android, "https://play.example/details?id=vx",
       "https://play.example/details?id=vx", "https://play.example/dev?id=maker", "https://play.example/dev?id=maker"},
      {"amazon build on android", vx::platform_kind::android, links::amazon, "amzn://apps/android?p=vx",
       "amzn://apps/android?p=vx", "amzn://apps/android?p=vx&showAll=1", "https://play.example/dev?id=maker"},
      {"android build on a desktop", vx::platform_kind::desktop, links::android, "https://play.example/details?id=vx",
       "https://play.example/details?id=vx", "https://play.example/dev?id=maker", "https://play.example/dev?id=maker"},
      {"android build on iOS", vx::platform_kind::ios, links::android, ios_rate, "https://play.example/details?id=vx",
       "https://play.example/dev?id=maker", ios_more},
      {"amazon build on iOS", vx::platform_kind::ios, links::amazon, ios_rate, "amzn://apps/android?p=vx",
       "amzn://apps/android?p=vx&showAll=1", ios_more},
  };
  for (const selection_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The links are static and outlive their component, so without a reset a case could pass on
    // values left by the one before.
    game::reset_shared_state();
    // The platform must be set before the build, since creation already chooses by it.
    vx::application::pose_as_platform(c.platform);
    build<links>(c.name, [&](links& l) { fill(l, c.store); });
    EXPECT_EQ(links::rate_us_link, c.rate_when_created);
    step();
    EXPECT_EQ(links::rate_us_link, c.rate);
    EXPECT_EQ(links::more_games_link, c.more);
    EXPECT_EQ(links::more_games_link1, c.more1);
    EXPECT_EQ(links::privacy_link, "https://maker.example/privacy");
    EXPECT_EQ(links::fb_link, "https://social.example/maker");
  }
}

// Spaces, tabs, carriage returns and newlines are tried on both ends. One padded field feeds
// more_games_link and more_games_link1, so both must come out trimmed.
TEST_F(links_selection, never_leave_blanks_around_a_link) {
  build<links>("links", [](links& l) {
    fill(l, links::android);
    l.android_app_link = " \thttps://play.example/details?id=vx \r\n";
    l.android_more_games = "\nhttps://play.example/dev?id=maker ";
    l.privacy_page = "  https://maker.example/privacy\n";
  });
  step();
  EXPECT_EQ(links::rate_us_link, "https://play.example/details?id=vx");
  EXPECT_EQ(links::more_games_link, "https://play.example/dev?id=maker");
  EXPECT_EQ(links::more_games_link1, "https://play.example/dev?id=maker");
  EXPECT_EQ(links::privacy_link, "https://maker.example/privacy");
}

// A field of blanks alone trims down to nothing, and the published link is then empty too.
TEST_F(links_selection, a_blank_rate_link_stays_empty) {
  build<links>("links", [](links& l) {
    fill(l, links::android);
    l.android_app_link = " \n ";
  });
  step();
  EXPECT_EQ(links::rate_us_link, "");
}

}  // namespace
}  // namespace publisher_test
