// libcurl multi transfers behind http_request handles: one easy handle per GET with the safety options
// set, a body buffer with its cap, and error texts a player or a log reader can use.
#include "engine/platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include "engine/core/log.h"

namespace vx {

// State of one GET, shared between the client's active list and the handle given to the caller.
// While `easy` is set, libcurl holds raw pointers to this object and its error buffer, so it must
// neither move nor die; the entry in the active list keeps it alive until the easy handle is
// cleaned up.
struct detail::http_transfer {
  std::string url;
  http_options options;
  CURL* easy = nullptr;
  std::string body;
  bool over_cap = false;
  bool done = false;
  int status = 0;
  long os_errno = 0;
  std::string error;
  char curl_error[CURL_ERROR_SIZE] = {};

  // A failed transfer keeps no half body; an HTTP error status keeps the server's page.
  void finish(std::string why, bool transfer_ok = false) {
    // Every way a request can end passes through here, whether it completed, never started or was
    // cut off by shutdown, so `done` and `error` are set together.
    done = true;
    error = std::move(why);
    if (!transfer_ok) body.clear();
  }
};

namespace {

using detail::http_transfer;

const http_transfer& no_request() {
  // Accessors return references, so a handle without a transfer needs an object that lasts. This
  // one reads as finished with an error, which keeps a caller waiting on is_done() from waiting
  // forever.
  static const http_transfer t = [] {
    http_transfer n;
    n.done = true;
    n.error = "no request";
    return n;
  }();
  return t;
}

void init_curl_once() {
  static std::once_flag once;
  // Global initialisation has to precede other libcurl use, and call_once keeps several clients
  // from repeating it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string seconds_text(float s) {
  char buf[32];
  // %g drops needless zeros: 10 prints as "10" and 2.5 as "2.5", where std::to_string would give
  // "10.000000".
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(s));
  return buf;
}

// Stops the transfer the moment the body would pass its cap, whatever the server announced.
size_t write_body(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<http_transfer*>(user);
  const size_t n = size * count;
  // A body of exactly the cap still passes. With a cap of 100 and 90 bytes held, a chunk of 20
  // makes 110 and is refused whole.
  if (t->body.size() + n > t->options.max_body_bytes) {
    // Returning less than was offered makes curl stop with CURLE_WRITE_ERROR; this flag lets
    // error_text name the cap as the cause.
    t->over_cap = true;
    return 0;
  }
  t->body.append(data, n);
  return n;
}

// The options that make a GET safe to point at the open network.
void configure(CURL* easy, http_transfer& t) {
  curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Lets finish_completed get from curl's easy handle back to this transfer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.curl_error);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write_body);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  // Keeps curl from using signals for timeouts, which would be a hazard in a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Zero would mean "no limit" to curl; a request always has one.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(t.options.timeout_seconds * 1000.0f)));
  // Lets curl refuse early when the server announces too large a body. Zero means no limit to
  // curl, so with a cap of 0 it is write_body that refuses the first byte.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.options.max_body_bytes));
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirect targets have their own list, so a web server cannot send the request on to another
  // scheme such as file.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // With redirects off, a 302 arrives as an ordinary completed response: status 302 and no error,
  // since only 400 and above count as one.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, t.options.max_redirects > 0 ? 1L : 0L);
  // Negative values are raised to 0 because curl reads -1 as unlimited.
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(t.options.max_redirects, 0)));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 demands that the certificate's name matches the host; the peer check above covers
  // only the chain of trust.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Vantorix");
}

std::string error_text(CURLcode code, const http_transfer& t) {
  switch (code) {
    // Reads t.status, and the connect case reads t.os_errno, so both must be stored before this is
    // called.
    case CURLE_OK: return t.status >= 400 ? "HTTP " + std::to_string(t.status) : std::string();
    case CURLE_OPERATION_TIMEDOUT: return "timed out after " + seconds_text(t.options.timeout_seconds) + " s";
    case CURLE_FILESIZE_EXCEEDED: return "body larger than " + std::to_string(t.options.max_body_bytes) + " bytes";
    case CURLE_WRITE_ERROR:
      if (t.over_cap) return "body larger than " + std::to_string(t.options.max_body_bytes) + " bytes";
      break;
    case CURLE_TOO_MANY_REDIRECTS: return "more than " + std::to_string(t.options.max_redirects) + " redirects";
    case CURLE_COULDNT_CONNECT:
      if (t.os_errno == ECONNREFUSED) return "connection refused";
      break;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return std::string("only http and https are allowed") + (t.curl_error[0] ? std::string(": ") + t.curl_error : "");
    default: break;
  }
  // The error buffer is usually more specific than the general text for the code, but curl may
  // leave it empty.
  return t.curl_error[0] ? std::string(t.curl_error) : std::string(curl_easy_strerror(code));
}

}  // namespace

// ---------------------------------------------------------------- handle

bool http_request::is_done() const { return transfer_ ? transfer_->done : true; }
const std::string& http_request::error() const { return (transfer_ ? *transfer_ : no_request()).error; }
int http_request::status() const { return transfer_ ? transfer_->status : 0; }
const std::string& http_request::text() const { return (transfer_ ? *transfer_ : no_request()).body; }
const std::string& http_request::url() const { return (transfer_ ? *transfer_ : no_request()).url; }

// ---------------------------------------------------------------- client

http_client::http_client() {
  init_curl_once();
  multi_ = curl_multi_init();
  if (!multi_) log_error("http: could not create a transfer set; every request will fail");
}

http_client::~http_client() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& t : active_) {
    // Each easy handle leaves the set before its cleanup, and the set itself goes last, the order
    // libcurl requires.
    if (multi) curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
    // Handles still held by callers turn to done with this error instead of staying pending with
    // nobody left to drive them.
    t->finish("aborted: the HTTP client shut down");
  }
  active_.clear();
  if (multi) curl_multi_cleanup(multi);
}

http_request http_client::get(std::string url, const http_options& options) {
  auto t = std::make_shared<http_transfer>();
  t->url = std::move(url);
  t->options = options;
  // curl receives the URL as a C string and would stop at the NUL, requesting a shorter address
  // than url() reports.
  if (t->url.find('\0') != std::string::npos) {
    t->finish("URL contains a NUL byte");
    return http_request(t);
  }
  t->easy = multi_ ? curl_easy_init() : nullptr;
  if (!t->easy) {
    t->finish("could not start the request");
    return http_request(t);
  }
  configure(t->easy, *t);
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), t->easy) != CURLM_OK) {
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
    t->finish("could not start the request");
    return http_request(t);
  }
  // Added only once the set has accepted the handle, so every entry here has an easy handle that
  // is in the set.
  active_.push_back(t);
  return http_request(t);
}

void http_client::poll() {
  if (!multi_ || active_.empty()) return;
  int running = 0;
  // Does only the work possible right now and does not wait for the network, so transfers advance
  // only while poll keeps being called.
  const CURLMcode rc = curl_multi_perform(static_cast<CURLM*>(multi_), &running);
  if (rc != CURLM_OK) log_error(std::string("http: ") + curl_multi_strerror(rc));
  finish_completed();
}

void http_client::finish_completed() {
  auto* multi = static_cast<CURLM*>(multi_);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // The handle and result are copied out first, as the message is no longer valid once its easy
    // handle is removed from the set.
    CURL* easy = msg->easy_handle;
    const CURLcode code = msg->data.result;
    http_transfer* t = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &t);
    long status = 0;
    // Status and OS error must be read before the cleanup below, which frees the easy handle
    // holding them.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    long os_errno = 0;
    curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &os_errno);
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    if (!t) continue;
    t->easy = nullptr;
    t->status = static_cast<int>(status);
    t->os_errno = os_errno;
    // Only CURLE_OK keeps the body: a 404 page stays readable next to the error "HTTP 404", while
    // a timeout discards what had arrived.
    t->finish(error_text(code, *t), code == CURLE_OK);
    // Drops the client's share, which may be the last one, so `t` must not be used after this
    // line.
    std::erase_if(active_, [t](const auto& p) { return p.get() == t; });
  }
}

size_t http_client::active_count() const { return active_.size(); }

http_request http_get(std::string url, const http_options& options) {
  runtime* world = runtime::current_or_null();
  if (!world) {
    // Failure is reported through an already finished handle, so callers check error() here just
    // as they do for a failed transfer.
    auto t = std::make_shared<http_transfer>();
    t->url = std::move(url);
    t->finish("no runtime is running to carry the request");
    return http_request(std::move(t));
  }
  return world->service<http_client>().get(std::move(url), options);
}

}  // namespace vx
