// Another game's store page by its package or app id: the Android page on Android and desktop players, the
// iOS page on iOS, nothing for an empty id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/open_adv_games.h"
#include "publisher_fixture.h"

namespace publisher_test {
namespace {

using store_pages = publisher_world;

TEST_F(store_pages, open_by_platform) {
  struct page_case {
    const char* name;
    vx::platform_kind platform;
    std::string id;
    std::vector<std::string> opened;
  };
  const page_case cases[] = {
      {"android", vx::platform_kind::android, "com.maker.tanks", {"https://play.example/details?id=com.maker.tanks"}},
      {"desktop", vx::platform_kind::desktop, "com.maker.tanks", {"https://play.example/details?id=com.maker.tanks"}},
      {"ios", vx::platform_kind::ios, "id300", {"itms-apps://apps.example/app/id300"}},
      {"no id", vx::platform_kind::android, "", {}},
  };
  auto& pages = build<game::open_adv_games>("pages", [](game::open_adv_games& p) {
    p.android_details_prefix = "https://play.example/details?id=";
    p.ios_app_prefix = "itms-apps://apps.example/app/";
  });
  for (const page_case& c : cases) {
    SCOPED_TRACE(c.name);
    vx::application::clear_opened_urls();
    vx::application::pose_as_platform(c.platform);
    pages.send_message(game::msg::open_link, vx::message_arg{c.id});
    EXPECT_EQ(vx::application::opened_urls(), c.opened);
  }
}

}  // namespace
}  // namespace publisher_test
