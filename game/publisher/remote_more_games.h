// Fetches the more-games link from the maker's page, so the page can change without a new build.
#pragma once
#include <string>

#include "engine/core/reflect.h"
#include "engine/platform/http.h"

namespace game {

/// Placed beside `links`; replaces `links::more_games_link1` with the address the page answers.
class remote_more_games : public vx::behaviour {
  VX_COMPONENT(remote_more_games)

 public:
  /// The maker's more-apps page (the Android one, also asked on other platforms but iOS).
  std::string serverUrl;
  /// The maker's link page for iOS.
  std::string ios_server_url;

  void start() override;
  void on_destroy() override;

  /// Asks `serverUrl` for the link.
  void MoreApps();

 private:
  vx::routine WaitForRequest();
  vx::http_request request_;
};

}  // namespace game
