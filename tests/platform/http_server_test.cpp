// HTTP GET against a local cpp-httplib server: a reply across frames, HTTP errors, the body cap (with and
// without an announced length) and redirects.
#include <gtest/gtest.h>

#ifndef VX_HAVE_CPP_HTTPLIB
// Debian's cpp-httplib is a compiled library; this suite needs test_platform linked with it
// (pkg-config cpp-httplib) and VX_HAVE_CPP_HTTPLIB defined.
TEST(http_server, needs_cpp_httplib_linked) { GTEST_SKIP() << "test_platform is not linked with cpp-httplib"; }
#else
#include <gmock/gmock.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/platform/http.h"
#include "tests/support/loopback_server.h"

namespace vx {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

// Both /getIp and the redirect that ends there return this text, so the tests can compare whole
// bodies with it.
constexpr const char* reply = R"({"status":"success","country":"China","city":"Beijing","timezone":"Asia/Shanghai"})";

// The suite's routes, served by one server for the whole suite on an ephemeral loopback port.
void serve_routes(httplib::Server& svr) {
  svr.Get("/getIp",
          [](const httplib::Request&, httplib::Response& res) { res.set_content(reply, "application/json"); });
  svr.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("not here", "text/plain");
  });
  svr.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    // set_content knows the size, so the reply announces its length of 4000 bytes before the body.
    res.set_content(std::string(4000, 'x'), "text/plain");
  });
  svr.Get("/big_chunked", [](const httplib::Request&, httplib::Response& res) {
    // A chunked reply announces no length, so a client can find out that the body is too large
    // only while it is arriving.
    res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
      const std::string piece(500, 'y');
      // Eight pieces of 500 bytes make 4000, the same size as /big, so one cap suits both routes.
      for (int i = 0; i < 8; ++i) sink.write(piece.data(), piece.size());
      sink.done();
      return true;
    });
  });
  svr.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/getIp"); });
  // Redirects to itself without end, so only the client's own limit on redirects stops the
  // request.
  svr.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
  svr.Get("/to_file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
}

class http_server : public ::testing::Test {
 protected:
  // The server is started once and shared by the tests of the suite, while each test gets its own
  // http_client.
  static void SetUpTestSuite() { server = new test_support::loopback_server(serve_routes); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  // Polls like frames until the request ends; bounded so a hang fails instead of blocking the suite.
  void wait(const http_request& r) {
    const auto give_up = std::chrono::steady_clock::now() + 20s;
    while (!r.is_done() && std::chrono::steady_clock::now() < give_up) {
      // The transfer moves forward only while the client is polled, so sleeping alone would never
      // finish it.
      client.poll();
      std::this_thread::sleep_for(1ms);
    }
    // A fatal failure in a helper only leaves the helper, so the calling test still goes on to its
    // own checks.
    ASSERT_TRUE(r.is_done()) << r.url() << " still running";
  }
  static test_support::loopback_server* server;
  http_client client;
};
test_support::loopback_server* http_server::server = nullptr;

TEST_F(http_server, a_reply_arrives_across_frames_through_the_runtime_service) {
  // The runtime must exist before http_get, which takes the client from the current runtime and
  // returns a failed request if there is none.
  runtime world;
  http_request r = http_get(server->url("/getIp"));
  EXPECT_FALSE(r.is_done()) << "a GET must not block the frame that starts it";
  const auto give_up = std::chrono::steady_clock::now() + 20s;
  while (!r.is_done() && std::chrono::steady_clock::now() < give_up) {
    // Nothing polls a client here: stepping the world is what drives the request.
    world.step(1.0f / 60);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(r.is_done());
  EXPECT_EQ(r.error(), "");
  EXPECT_EQ(r.status(), 200);
  EXPECT_EQ(r.text(), reply);
}

TEST_F(http_server, failures_say_what_went_wrong) {
  struct row {
    const char* path;
    http_options options;
    const char* error;
    int status;
  };
  // A failed request keeps the status of the last reply it got: 200 when the body passed the cap,
  // 302 when a redirect was not followed. The two /loop rows show the default limit of 5 and one
  // set by the caller.
  const row rows[] = {
      {"/missing", {}, "HTTP 404", 404},
      {"/big", {.max_body_bytes = 1000}, "body larger than 1000 bytes", 200},
      {"/big_chunked", {.max_body_bytes = 1000}, "body larger than 1000 bytes", 200},
      {"/loop", {}, "more than 5 redirects", 302},
      {"/loop", {.max_redirects = 2}, "more than 2 redirects", 302},
      {"/to_file", {}, "only http and https are allowed", 302},
  };
  for (const row& r : rows) {
    http_request req = client.get(server->url(r.path), r.options);
    wait(req);
    EXPECT_THAT(req.error(), HasSubstr(r.error)) << r.path;
    EXPECT_EQ(req.status(), r.status) << r.path;
    // Only the 404 row expects a body. A transfer cut off by the cap must not hand over the part
    // already received.
    EXPECT_EQ(req.text(), r.status == 404 ? "not here" : "")
        << r.path << ": an error page keeps its body, a failed transfer none";
  }
}

TEST_F(http_server, a_body_at_the_cap_and_a_redirect_are_fine) {
  // The cap is inclusive: 4000 bytes pass a cap of 4000, with an announced length or without one.
  http_request exact = client.get(server->url("/big"), {.max_body_bytes = 4000});
  http_request chunked = client.get(server->url("/big_chunked"), {.max_body_bytes = 4000});
  http_request hop = client.get(server->url("/hop"));
  // The three requests share one client, so polling for the first also moves the others on, and
  // the later waits may return at once.
  wait(exact);
  wait(chunked);
  wait(hop);
  EXPECT_EQ(exact.error(), "");
  EXPECT_EQ(exact.text().size(), 4000u);
  EXPECT_EQ(chunked.error(), "");
  EXPECT_EQ(chunked.text(), std::string(4000, 'y'));
  EXPECT_EQ(hop.error(), "");
  EXPECT_EQ(hop.text(), reply);
}

}  // namespace
}  // namespace vx
#endif
