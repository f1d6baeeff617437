// The outbound links every screen opens (rate the game, more games, privacy, the social page), chosen by
// store and platform. The addresses are settings of the placed component, never literals elsewhere.
#pragma once
#include <string>

#include "engine/core/reflect.h"

namespace game {

/// Placed in the menu and mission scenes; acts when created and again at its start.
class links : public vx::behaviour {
  VX_COMPONENT(links)

 public:
  /// Which store the build is for.
  enum game_for { android = 0, amazon = 1 };

  int plate_form = android;
  std::string android_app_link;
  std::string android_more_games;
  std::string ios_rate_app;
  std::string ios_more_app;
  std::string amazon_app_link;
  std::string amazon_more_games;
  /// The iOS store's app-page prefix the iOS ids are appended to.
  std::string ios_store_prefix;
  /// The maker's privacy-policy page and social page, copied into `privacy_link` and `fb_link`.
  std::string privacy_page;
  std::string social_page;

  /// The links the other screens open.
  static inline std::string rate_us_link;
  static inline std::string more_games_link;
  static inline std::string more_games_link1;
  static inline std::string privacy_link;
  static inline std::string fb_link;

  /// Chooses the links by store and platform.
  void awake() override;
  /// Chooses the rate and more-games links again.
  void start() override;

 private:
  void choose_store_links(bool with_more_games_link1);
};

}  // namespace game
