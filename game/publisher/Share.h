// Sharing the game through the platform's share service: the screen turns to portrait for the share
// sheet and back to landscape a few frames later.
#pragma once
#include <string>

#include "engine/core/reflect.h"

namespace game {

/// Placed in the menu and mission scenes; the HUD and the menu call `share_game`.
class Share : public vx::behaviour {
  VX_COMPONENT(Share)

 public:
  std::string title;
  std::string content;

  /// Starts sharing the game.
  void share_game();
  /// Shares the three texts through the platform's share service.
  static void CallShare(const std::string& handline, const std::string& subject, const std::string& text);
  /// Shares the game's own invitation, with the rate link.
  static void CallShare();
};

}  // namespace game
