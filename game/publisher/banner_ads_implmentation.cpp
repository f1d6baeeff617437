/*
 * Runs one banner view from creation to disposal. `awake` creates the view and starts the first
 * load; a successful load leads to `show_ad_banner`, a failed one to another `request_ad_banner`
 * later. `permit_banner` gates both of these paths, and a disposed view is neither loaded nor
 * shown again. The status strings and `showing` only record progress; no decision here reads them.
 */
#include "game/publisher/banner_ads_implmentation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/profile/vocabulary.h"

namespace game {

void banner_ads_implmentation::describe(vx::type_builder<banner_ads_implmentation>& t) {
  t.field<&banner_ads_implmentation::max_failed_attempt>("max_failed_attempt")
      .field<&banner_ads_implmentation::banner>("banner")
      .field<&banner_ads_implmentation::failed_attempt>("failed_attempt")
      .field<&banner_ads_implmentation::status_of_banner>("status_of_banner")
      .field<&banner_ads_implmentation::showing>("showing")
      .field<&banner_ads_implmentation::debug_information>("debug_information")
      .field<&banner_ads_implmentation::permit_banner>("permit_banner")
      .field<&banner_ads_implmentation::desktop_area>("desktop_area")
      .message<&banner_ads_implmentation::request_ad_banner>(calls::request_ad_banner.str())
      .message<&banner_ads_implmentation::show_ad_banner>(msg::show_ad_banner.str())
      .message<&banner_ads_implmentation::remove_ad_banner>(msg::remove_ad_banner.str())
      .message<&banner_ads_implmentation::other_network_captured_banner>(msg::other_network_captured_banner.str());
}

void banner_ads_implmentation::awake() {
  vx::application::set_sleep_timeout(vx::application::never_sleep);
  if (desktop_area) desktop_area->set_active(false);
  // The order matters: the view must exist before callbacks can be attached, and they are attached
  // before the first load so that its result is not missed.
  adView = vx::banner_sdk::current().create(banner);
  // The callbacks only run while the view is undisposed, and the view dies with this component.
  adView->set_callbacks({
      .on_loaded = [this] { on_loaded(); },
      .on_failed = [this](const std::string& error) { on_failed(error); },
      .on_impression = [this] { on_impression(); },
      .on_click = [] { vx::log_info("Ad view clicked."); },
  });
  request_ad_banner();
}

void banner_ads_implmentation::dispose_view() {
  if (adView) adView->dispose();
  if (desktop_area) desktop_area->set_active(false);
}

void banner_ads_implmentation::on_destroy() {
  // The callbacks hold a bare `this`, so the view has to be disposed before the component goes
  // away.
  if (adView) adView->dispose();
  vx::log_info("AdViewTest was destroyed!");
}

void banner_ads_implmentation::request_ad_banner() {
  debug_information = "loading_request";
  if (adView && !adView->disposed()) adView->load();
}

void banner_ads_implmentation::show_ad_banner() {
  if (!adView || adView->disposed()) return;
  // The offset counts from the top, so subtracting the banner's height rests its lower edge on the
  // bottom of the screen: a height of 800 with a 50-high banner gives 750.
  adView->show(vx::banner_sdk::current().screen_height() - vx::banner_view::standard_height);
  if (desktop_area && vx::application::platform() == vx::platform_kind::desktop) desktop_area->set_active(true);
}

void banner_ads_implmentation::remove_ad_banner() { dispose_view(); }

// Unlike `remove_ad_banner`, this also clears `permit_banner`, which nothing in this class sets
// back, so no later load result can show a banner or schedule a retry.
void banner_ads_implmentation::other_network_captured_banner() {
  dispose_view();
  permit_banner = false;
  // A retry already scheduled would only load into a disposed view.
  cancel_invoke(calls::request_ad_banner);
}

void banner_ads_implmentation::on_loaded() {
  status_of_banner = "loaded";
  if (permit_banner) show_ad_banner();
}

void banner_ads_implmentation::on_failed(const std::string& error) {
  status_of_banner = "error";
  // The retry is scheduled by name, which is what lets `other_network_captured_banner` cancel it.
  if (permit_banner) invoke(calls::request_ad_banner, 4);
  debug_information = "loading_failed-" + std::to_string(failed_attempt);
  vx::log_info("banner \"" + banner + "\" failed to load: " + error);
}

void banner_ads_implmentation::on_impression() {
  showing = true;
  status_of_banner = "showing";
}

VX_REGISTER_COMPONENT(banner_ads_implmentation)

}  // namespace game
