// The restricted-city lookup against a local IP-location service: a whole-text match of the city restricts,
// a failed, malformed, oversized or non-UTF-8 reply leaves the answer as it was with one log line, one
// request is made per instance, and no request at all while the service's address is not set.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "engine/platform/http.h"
#include "game/publisher/AreaAdMgr.h"
#include "game/publisher/location_reply.h"
#include "host_fixture.h"
#include "tests/support/loopback_server.h"

namespace publisher_test {
namespace {

using namespace std::chrono_literals;
using game::AreaAdMgr;

// Tests the city lookup of AreaAdMgr over real HTTP against a loopback server. Each path on the
// server stands for one case: look_up makes it the manager's service address, the manager asks for
// getIp below it, and the canned body built here comes back. The world is then stepped until the
// HTTP client is idle, and the tests compare the restriction flag, the log and the number of
// requests served.
std::string reply_with_city(const std::string& city) {
  return R"({"code":0,"data":{"country":"中国","province":"广东省","city":")" + city +
         R"(","ip":"203.0.113.9","server_time":1707012000}})";
}

class ad_restriction_city : public host_world {
 protected:
  // A lookup against `base`, run until its request has ended; bounded by the wall clock so a hang fails.
  AreaAdMgr& look_up(const std::string& base, bool restricted_before = false) {
    auto& mgr = build<AreaAdMgr>("AreaAdMgr", [&](AreaAdMgr& a) {
      a.location_service = base;
      // Presets the answer, so a test can tell a result that was written from one that was left
      // alone.
      a.是禁区 = restricted_before;
    });
    mgr.RequestAdress();
    const auto give_up = std::chrono::steady_clock::now() + 20s;
    step();
    while (world.service<vx::http_client>().active_count() > 0 && std::chrono::steady_clock::now() < give_up) {
      step();
      // Yields for a moment so the loop does not spin while the server thread answers.
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(world.service<vx::http_client>().active_count(), 0u) << "the request is still running";
    // Two more frames after the client goes idle, so the reply's effects are in place before the
    // caller looks.
    step(2);
    return mgr;
  }

  // Atomic because the handlers run on the server's threads while the test reads it. This and
  // replies are declared before server, so they are built first and outlive it.
  std::atomic<int> asked{0};
  // The oversized body is valid JSON with a restricted city, padded with spaces beyond the limit,
  // so only its length can cause a refusal. The bad_utf8 city ends in the byte 0xff, which never
  // occurs in UTF-8.
  std::map<std::string, std::string> replies = {
      {"/shenzhen", reply_with_city("深圳市")},
      {"/chengdu", reply_with_city("成都市")},
      {"/nanjing", reply_with_city("南京市")},
      {"/short", reply_with_city("深圳")},
      {"/longer", reply_with_city("深圳市南山区")},
      {"/beijing", reply_with_city("北京市")},
      {"/not_json", "<html>502 Bad Gateway</html>"},
      {"/no_data", R"({"code":1,"msg":"rate limited"})"},
      {"/number_city", R"({"code":0,"data":{"city":518000}})"},
      {"/oversized", reply_with_city("深圳市") + std::string(game::max_location_reply, ' ')},
      {"/bad_utf8", reply_with_city("\xe6\xb7\xb1\xff")},
  };
  test_support::loopback_server server{[this](httplib::Server& svr) {
    for (const auto& [path, body] : replies)
      svr.Get(path + "/getIp", [this, body](const httplib::Request&, httplib::Response& res) {
        ++asked;
        res.set_content(body, "application/json");
      });
    svr.Get("/broken/getIp", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  }};
};

TEST_F(ad_restriction_city, a_restricted_city_is_a_whole_text_match) {
  struct city_case {
    const char* path;
    bool restricted;
  };
  const city_case cases[] = {
      {"/shenzhen", true}, {"/chengdu", true}, {"/nanjing", true},
      {"/short", false},   {"/longer", false}, {"/beijing", false},
  };
  for (const city_case& c : cases) {
    SCOPED_TRACE(c.path);
    // Starts from the opposite of the expected answer, so the lookup must set the flag as well as
    // clear it.
    AreaAdMgr& mgr = look_up(server.url(c.path), !c.restricted);
    EXPECT_EQ(mgr.是禁区, c.restricted);
    EXPECT_TRUE(mgr.禁区判断);
    // An instance asks only once, so the next case needs a new one.
    world.destroy(mgr.object());
    step();
  }
}

TEST_F(ad_restriction_city, a_reply_without_a_readable_city_changes_nothing_and_says_so_once) {
  for (const char* path : {"/not_json", "/no_data", "/number_city", "/oversized", "/bad_utf8", "/broken"}) {
    // Run with both earlier answers, because a flag reset to false would go unnoticed if it
    // started as false.
    for (const bool before : {false, true}) {
      SCOPED_TRACE(std::string(path) + (before ? ", restricted before" : ""));
      vx::log_capture log;
      AreaAdMgr& mgr = look_up(server.url(path), before);
      EXPECT_EQ(mgr.是禁区, before);
      // The sum leaves the level open but demands exactly one line. The capture is new in each
      // pass, so counts do not add up.
      EXPECT_EQ(log.count(vx::log_level::warning) + log.count(vx::log_level::error), 1);
      world.destroy(mgr.object());
      step();
    }
  }
}

TEST_F(ad_restriction_city, one_instance_asks_once) {
  AreaAdMgr& mgr = look_up(server.url("/shenzhen"));
  mgr.RequestAdress();
  mgr.CreateInstance();
  step(3);
  // Counted on the server, so 1 proves that the two later calls sent nothing.
  EXPECT_EQ(asked.load(), 1);
  EXPECT_EQ(world.service<vx::http_client>().active_count(), 0u);
  EXPECT_TRUE(mgr.是禁区);
}

TEST_F(ad_restriction_city, no_address_no_request) {
  // No location_service is set here, unlike in look_up, so CreateInstance has nowhere to send a
  // request.
  AreaAdMgr& mgr = AreaAdMgr::Ins();
  EXPECT_EQ(mgr.object().name(), "AreaAdMgr");
  mgr.CreateInstance();
  step();
  EXPECT_EQ(world.service<vx::http_client>().active_count(), 0u);
  EXPECT_TRUE(mgr.禁区判断);
  EXPECT_FALSE(mgr.是禁区);
  EXPECT_TRUE(mgr.gotSpecialDayInfo);
}

}  // namespace
}  // namespace publisher_test
