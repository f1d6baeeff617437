// The more-games link fetched from a local cpp-httplib server: one trimmed http, https or store address is
// taken; an error, a second line, a reply of 2 KB or more, text that is no URL and other schemes leave the
// previous link.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "engine/platform/http.h"
#include "game/publisher/links.h"
#include "game/publisher/remote_more_games.h"
#include "publisher_fixture.h"
#include "tests/support/loopback_server.h"

namespace publisher_test {
namespace {

using namespace std::chrono_literals;

const std::string previous = "https://play.example/dev?id=maker";

// Serves each path's reply on an ephemeral loopback port; "/broken" answers 500 with a link in its body.
std::function<void(httplib::Server&)> replies_of(const std::map<std::string, std::string>& replies) {
  return [replies](httplib::Server& svr) {
    for (const auto& [path, body] : replies)
      svr.Get(path, [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/plain"); });
    svr.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("https://play.example/dev?id=other", "text/plain");
    });
  };
}

class more_games_fetch : public publisher_world {
 protected:
  // Frames until the request has ended and its routine has run; bounded by the wall clock so a hang fails.
  template <class F>
  void fetch_with(F&& set) {
    build<game::remote_more_games>("more_games", set);
    const auto give_up = std::chrono::steady_clock::now() + 20s;
    step();
    while (world.service<vx::http_client>().active_count() > 0 && std::chrono::steady_clock::now() < give_up) {
      step();
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(world.service<vx::http_client>().active_count(), 0u) << "the request is still running";
    step(2);
  }
  void fetch(const std::string& url) {
    fetch_with([&](game::remote_more_games& r) { r.serverUrl = url; });
  }
};

TEST_F(more_games_fetch, takes_one_trimmed_link_and_keeps_the_previous_one_otherwise) {
  struct reply_case {
    const char* path;
    std::string expected;
  };
  const std::string long_link = "https://play.example/dev?id=" + std::string(2048, 'x');
  const std::map<std::string, std::string> replies = {
      {"/good", "  https://play.example/dev?id=other\r\n"},
      {"/store", "market://details?id=com.maker.other"},
      {"/two_lines", "https://play.example/dev?id=other\nhttps://evil.example/"},
      {"/long", long_link},
      {"/just_under", "https://a.example/" + std::string(2048 - 19, 'y')},
      {"/prose", "Sorry, the page you asked for was moved."},
      {"/script", "javascript:alert(document.cookie)"},
      {"/file", "file:///etc/passwd"},
      {"/empty", " \n"},
  };
  const reply_case cases[] = {
      {"/good", "https://play.example/dev?id=other"},
      {"/store", "market://details?id=com.maker.other"},
      {"/just_under", "https://a.example/" + std::string(2048 - 19, 'y')},
      {"/broken", previous},
      {"/two_lines", previous},
      {"/long", previous},
      {"/prose", previous},
      {"/script", previous},
      {"/file", previous},
      {"/empty", previous},
      {"/nowhere", previous},
  };
  test_support::loopback_server server(replies_of(replies));
  for (const reply_case& c : cases) {
    SCOPED_TRACE(c.path);
    game::links::more_games_link1 = previous;
    fetch(server.url(c.path));
    EXPECT_EQ(game::links::more_games_link1, c.expected);
  }
}

TEST_F(more_games_fetch, a_headless_run_asks_no_server_beyond_this_machine) {
  game::links::more_games_link1 = previous;
  build<game::remote_more_games>("more_games",
                                 [](game::remote_more_games& r) { r.serverUrl = "https://maker.example/more"; });
  step();
  EXPECT_EQ(world.service<vx::http_client>().active_count(), 0u);
  EXPECT_EQ(game::links::more_games_link1, previous);
}

TEST_F(more_games_fetch, asks_the_ios_page_on_ios) {
  test_support::loopback_server server(
      replies_of({{"/android", "https://play.example/dev?id=android"}, {"/ios", "itms-apps://apps.example/x"}}));
  vx::application::pose_as_platform(vx::platform_kind::ios);
  fetch_with([&](game::remote_more_games& r) {
    r.serverUrl = server.url("/android");
    r.ios_server_url = server.url("/ios");
  });
  EXPECT_EQ(game::links::more_games_link1, "itms-apps://apps.example/x");
}

}  // namespace
}  // namespace publisher_test
