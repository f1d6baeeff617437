/*
 * Builds a store address from a platform's prefix and the given id, and hands it to the platform
 * to open.
 */
#include "game/publisher/open_adv_games.h"

#include "engine/platform/application.h"
#include "game/profile/vocabulary.h"

namespace game {

void open_adv_games::describe(vx::type_builder<open_adv_games>& t) {
  t.field<&open_adv_games::android_details_prefix>("android_details_prefix")
      .field<&open_adv_games::ios_app_prefix>("ios_app_prefix")
      .message<&open_adv_games::open_link>(msg::open_link.str());
}

void open_adv_games::open_link(const std::string& pkg_id) {
  // Without an id the address would be the bare prefix, which names no game.
  if (pkg_id.empty()) return;
  switch (vx::application::platform()) {
    case vx::platform_kind::android:
    // Prefix and id are joined with nothing between them, so the prefix must carry any separator
    // itself.
    case vx::platform_kind::desktop: vx::application::open_url(android_details_prefix + pkg_id); break;
    case vx::platform_kind::ios: vx::application::open_url(ios_app_prefix + pkg_id); break;
  }
}

VX_REGISTER_COMPONENT(open_adv_games)

}  // namespace game
