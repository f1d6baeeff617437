// HTTP GET without a web server: refused connections, a peer that never answers (time-out, and the
// client shut down mid-transfer), schemes other than http and https, and requests with nothing to run them.
#include "engine/platform/http.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/runtime.h"

namespace vx {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

// A loopback TCP socket on an ephemeral port. Bound only, connections are refused; listening but never
// accepting, connections succeed and the request is never answered.
class loopback_socket {
 public:
  explicit loopback_socket(bool listening) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ok_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
          getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0 && (!listening || listen(fd_, 4) == 0);
    port_ = ntohs(addr.sin_port);
  }
  ~loopback_socket() {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return ok_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/getIp"; }

 private:
  int fd_;
  int port_ = 0;
  bool ok_ = false;
};

// Polls like frames until the request ends; bounded so a hang fails instead of blocking the suite.
void wait(http_client& client, const http_request& r) {
  const auto give_up = std::chrono::steady_clock::now() + 20s;
  while (!r.is_done() && std::chrono::steady_clock::now() < give_up) {
    client.poll();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(r.is_done()) << r.url() << " still running";
}

TEST(http_offline, a_refused_connection_is_an_error) {
  loopback_socket closed(false);
  ASSERT_TRUE(closed.ok());
  http_client client;
  http_request r = client.get(closed.url());
  wait(client, r);
  EXPECT_EQ(r.error(), "connection refused");
  EXPECT_EQ(r.status(), 0);
  EXPECT_EQ(r.text(), "");
}

TEST(http_offline, a_peer_that_never_answers_times_out) {
  loopback_socket mute(true);
  ASSERT_TRUE(mute.ok());
  http_client client;
  http_request r = client.get(mute.url(), {.timeout_seconds = 0.5f});
  wait(client, r);
  EXPECT_EQ(r.error(), "timed out after 0.5 s");
  EXPECT_EQ(client.active_count(), 0u);
}

TEST(http_offline, shutting_the_client_down_aborts_what_is_running) {
  loopback_socket mute(true);
  ASSERT_TRUE(mute.ok());
  http_request r;
  {
    http_client client;
    r = client.get(mute.url());
    client.poll();
    EXPECT_FALSE(r.is_done());
    EXPECT_EQ(client.active_count(), 1u);
  }
  EXPECT_TRUE(r.is_done());
  EXPECT_THAT(r.error(), HasSubstr("aborted"));
}

TEST(http_offline, other_schemes_are_refused_without_touching_them) {
  http_client client;
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "dict://127.0.0.1/"}) {
    http_request r = client.get(url);
    wait(client, r);
    EXPECT_THAT(r.error(), HasSubstr("only http and https are allowed")) << url;
    EXPECT_EQ(r.text(), "") << url;
  }
}

TEST(http_offline, an_empty_handle_and_a_missing_runtime_are_errors_not_crashes) {
  EXPECT_TRUE(http_request().is_done());
  EXPECT_EQ(http_request().error(), "no request");
  ASSERT_EQ(runtime::current_or_null(), nullptr);
  http_request r = http_get("http://127.0.0.1/");
  EXPECT_TRUE(r.is_done());
  EXPECT_THAT(r.error(), HasSubstr("no runtime"));
}

}  // namespace
}  // namespace vx
