// Opens the store page of one of the maker's other games, named by its package or app id.
#pragma once
#include <string>

#include "engine/core/reflect.h"

namespace game {

/// Reached from the more-games buttons with the id as argument.
class open_adv_games : public vx::behaviour {
  VX_COMPONENT(open_adv_games)

 public:
  /// The Android store's details-page address the package id is appended to.
  std::string android_details_prefix;
  /// The iOS store's app-page address the app id is appended to.
  std::string ios_app_prefix;

  /// Android and desktop players open the Android store page, iOS its own store page.
  void open_link(const std::string& pkg_id);
};

}  // namespace game
