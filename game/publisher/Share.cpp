/*
 * Shares the game by turning the screen to portrait, calling the share plugin, and turning back to
 * landscape a few frames later. share_game starts that sequence as a named routine, and the name
 * is what lets a new tap or on_destroy stop it.
 */
#include "game/publisher/Share.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/share.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/links.h"

namespace game {
namespace {

// How long the desktop's "copied" notice stays, in game seconds.
constexpr float notice_seconds = 2;

}  // namespace

void Share::describe(vx::type_builder<Share>& t) {
  t.field<&Share::title>("title")
      .field<&Share::content>("content")
      .field<&Share::notice>("notice")
      .message<&Share::share_game>(msg::share_game.str())
      .message<&Share::go_to_portrait>(calls::go_to_portrait.str())
      .message<&Share::hide_share_notice>(calls::hide_share_notice.str());
}

void Share::start() {
  vx::share_plugin& plugin = vx::share_plugin::current();
  sharePluginClass = plugin.available() ? &plugin : nullptr;
  vx::log_info(sharePluginClass ? "sharePluginClass is not null" : "sharePluginClass is null");
  currActivity = &vx::host_activity::current();
  if (notice) notice->set_active(false);
}

void Share::on_destroy() { stop_routine(calls::go_to_portrait); }

void Share::share_game() {
  // A second tap replaces the running sequence, so an older one cannot turn the screen to
  // landscape in the middle of the new one.
  stop_routine(calls::go_to_portrait);
  start_routine(go_to_portrait(), calls::go_to_portrait);
}

void Share::CallShare(const std::string& handline, const std::string& subject, const std::string& text) {
  vx::log_info("share call start");
  vx::share_plugin& plugin = vx::share_plugin::current();
  // Without an available plugin the call only writes its two log lines.
  if (plugin.available()) plugin.share(handline, subject, text);
  vx::log_info("share call end");
}

void Share::CallShare() {
  CallShare("Vantorix", "Real awesome game", "Try this game as a challenge " + links::rate_us_link);
}

void Share::hide_share_notice() {
  if (notice) notice->set_active(false);
}

vx::routine Share::go_to_portrait() {
  co_await vx::next_frame();
  vx::application::set_orientation(vx::screen_orientation::portrait);
  CallShare();
  // The notice is for the desktop only, and only when the plugin was there to take the text.
  if (notice && vx::application::platform() == vx::platform_kind::desktop && vx::share_plugin::current().available()) {
    notice->set_active(true);
    // Drops the timer of an earlier share: with a second share 1.5 seconds after the first, the
    // old timer would hide the notice after 0.5 seconds instead of 2.
    cancel_invoke(calls::hide_share_notice);
    invoke(calls::hide_share_notice, notice_seconds);
  }
  // Portrait is held for three more frames after the share call before landscape returns.
  for (int frame = 0; frame < 3; ++frame) co_await vx::next_frame();
  vx::application::set_orientation(vx::screen_orientation::landscape_left);
}

VX_REGISTER_COMPONENT(Share)

}  // namespace game
