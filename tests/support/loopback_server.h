// A cpp-httplib server on an ephemeral loopback port for the length of one test, serving the routes a
// test sets up, so HTTP clients are tested against a real server and never leave the machine.
#pragma once
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace test_support {

class loopback_server {
 public:
  /// Lets `routes` add the handlers, then serves them until destroyed.
  explicit loopback_server(const std::function<void(httplib::Server&)>& routes) {
    routes(svr_);
    svr_.set_keep_alive_max_count(1);  // so stopping never waits out an idle connection
    port_ = svr_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { svr_.listen_after_bind(); });
    while (!svr_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~loopback_server() {
    svr_.stop();
    thread_.join();
  }
  loopback_server(const loopback_server&) = delete;
  loopback_server& operator=(const loopback_server&) = delete;

  /// The address of `path` on this server.
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server svr_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace test_support
