/*
 * Builds one panel host, ties each publisher method name to a video, a titled panel or a link, and
 * then hands it over to host_activity. Registration has to come before the install, which moves
 * the pointer away.
 */
#include "app/publisher_host.h"

#include <memory>
#include <string>

#include "engine/platform/backend_sdl/panel_host_activity.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/links.h"

namespace app {

void install_publisher_host() {
  auto host = std::make_unique<vx::panel_host_activity>();
  host->play_video_for(std::string(game::host_methods::ShowAD_JL),
                       {.object_name = "ADSS", .method = game::msg::RVCallBack.str(), .text = ""});
  host->show_panel_for(std::string(game::host_methods::ShowAD_YS), "Advertisement");
  host->show_panel_for(std::string(game::host_methods::ShowAD_Panel), "Advertisement");
  host->show_panel_for(std::string(game::host_methods::ShowTestJL), "Test video");
  host->show_panel_for(std::string(game::host_methods::MoreGame), "More games");
  // Passed as a function, so the link is read when that is called, not here.
  host->open_link_for(std::string(game::host_methods::Policy), [] { return game::links::privacy_link; });
  vx::host_activity::install(std::move(host));
}

}  // namespace app
