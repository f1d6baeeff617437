// HTTP GET across frames on libcurl's multi interface: a request is started, the client advances every
// transfer a little each frame without blocking, and the request reports its status, body and error text.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace vx {

namespace detail {
struct http_transfer;
}

/// Limits of one request; the defaults suit small JSON replies and short pages.
struct http_options {
  float timeout_seconds = 10;           ///< the whole transfer, connecting included
  size_t max_body_bytes = 1024 * 1024;  ///< the transfer is aborted as soon as the body grows past this
  int max_redirects = 5;                ///< followed only to http and https
};

/// A handle to one GET. Copies share the request; the body is data, never interpreted.
class http_request {
 public:
  /// An empty handle: done, with the error "no request".
  http_request() = default;

  /// Finished, with or without success.
  bool is_done() const;
  /// "" on success; else why it failed: "HTTP 404", "timed out after 10 s", "body larger than 1048576
  /// bytes", "connection refused", or the network library's own words ("Could not resolve host: ...").
  const std::string& error() const;
  /// The HTTP status of the final response, 0 when none arrived.
  int status() const;
  /// The body received (also on an HTTP error status; empty when the transfer failed).
  const std::string& text() const;
  /// The URL asked for.
  const std::string& url() const;

 private:
  friend class http_client;
  friend http_request http_get(std::string url, const http_options& options);
  explicit http_request(std::shared_ptr<detail::http_transfer> t) : transfer_(std::move(t)) {}
  std::shared_ptr<detail::http_transfer> transfer_;
};

/// Runs GET requests. As a runtime service it advances them in every frame update; without a runtime,
/// call poll() yourself. Destroying the client aborts what is still running (error "aborted").
class http_client : public runtime_system {
 public:
  http_client();
  explicit http_client(runtime&) : http_client() {}
  ~http_client() override;
  http_client(const http_client&) = delete;
  http_client& operator=(const http_client&) = delete;

  /// Starts a GET of `url` (http or https only; TLS peers and host names are verified).
  http_request get(std::string url, const http_options& options = {});
  /// Advances every transfer without blocking and finishes the completed ones.
  void poll();
  /// Requests still running.
  size_t active_count() const;

  void frame_update() override { poll(); }

 private:
  void finish_completed();
  void* multi_;
  std::vector<std::shared_ptr<detail::http_transfer>> active_;
};

/// Starts a GET on the current runtime's http_client service (made on first use).
http_request http_get(std::string url, const http_options& options = {});

}  // namespace vx
