#include "game/publisher/remote_more_games.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/url_check.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/links.h"
#include "game/publisher/more_games_reply.h"

namespace game {
namespace {

// The host part of an http or https address, "" for anything else.
std::string_view host_of(std::string_view url) {
  const size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme_end + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (!rest.empty() && rest.front() == '[') return rest.substr(0, rest.find(']') + 1);
  return rest.substr(0, rest.find(':'));
}

bool on_this_machine(std::string_view url) {
  const std::string_view host = host_of(url);
  return host == "localhost" || host == "[::1]" || host.starts_with("127.");
}

}  // namespace

void remote_more_games::describe(vx::type_builder<remote_more_games>& t) {
  t.field<&remote_more_games::serverUrl>("serverUrl")
      .field<&remote_more_games::ios_server_url>("ios_server_url")
      .message<&remote_more_games::MoreApps>(msg::MoreApps.str());
}

void remote_more_games::start() {
  if (vx::application::platform() == vx::platform_kind::ios) serverUrl = ios_server_url;
  MoreApps();
}

void remote_more_games::on_destroy() { stop_routine(calls::WaitForRequest); }

void remote_more_games::MoreApps() {
  if (serverUrl.empty()) return;
  // Headless runs are tests, the bot and CI: they ask no server beyond this machine.
  if (vx::application::headless() && !on_this_machine(serverUrl)) {
    vx::log_info("more games: headless, " + vx::printable_url(serverUrl) + " not asked");
    return;
  }
  stop_routine(calls::WaitForRequest);
  // A reply too long to be a link is not worth downloading whole.
  request_ = vx::http_get(serverUrl, {.max_body_bytes = max_more_games_reply});
  start_routine(WaitForRequest(), calls::WaitForRequest);
}

vx::routine remote_more_games::WaitForRequest() {
  // A plain frame loop on the member: no handle copies live across the suspension points.
  while (!request_.is_done()) co_await vx::next_frame();
  const vx::http_request& request = request_;
  if (!request.error().empty()) {
    vx::log_info("more games: " + request.url() + ": " + request.error());
    co_return;
  }
  if (std::optional<std::string> link = more_games_link_from_reply(request.text())) {
    links::more_games_link1 = *link;
  } else {
    vx::log_warning("more games: " + request.url() + " answered no single http, https or store link; \"" +
                    vx::printable_url(request.text().substr(0, 80)) + "\" ignored");
  }
}

VX_REGISTER_COMPONENT(remote_more_games)

}  // namespace game
