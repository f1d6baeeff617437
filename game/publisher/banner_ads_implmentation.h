// The banner ad along the bottom edge of the screen: loaded when its object is created, retried every
// 4 s after a failure, and given up for good once another ad network has taken the place.
#pragma once
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/platform/banner_ads.h"

namespace game {

/// Runs on its own once its object exists; the SDK is the engine's process-wide banner SDK.
class banner_ads_implmentation : public vx::behaviour {
  VX_COMPONENT(banner_ads_implmentation)

 public:
  int max_failed_attempt = 15;
  /// Placement id of the banner.
  std::string banner;
  std::unique_ptr<vx::banner_view> adView;
  int failed_attempt = 0;
  /// "loaded", "error" or "showing".
  std::string status_of_banner;
  bool showing = false;
  std::string debug_information;
  bool permit_banner = true;
  /// On a desktop, where no ad network is contacted, the strip that keeps the banner's place at the bottom
  /// while a banner is shown; optional.
  vx::ref<vx::game_object> desktop_area;

  void awake() override;
  void on_destroy() override;

  void request_ad_banner();
  void show_ad_banner();
  void remove_ad_banner();
  void other_network_captured_banner();

 private:
  void on_loaded();
  void on_failed(const std::string& error);
  void on_impression();
  void dispose_view();
};

}  // namespace game
