// Sharing the game through the platform's share service: the screen turns to portrait for the share
// sheet and back to landscape a few frames later.
#pragma once
#include <string>

#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace vx {
class share_plugin;
class host_activity;
class game_object;
}  // namespace vx

namespace game {

/// Placed in the menu and mission scenes; the HUD and the menu call `share_game`.
class Share : public vx::behaviour {
  VX_COMPONENT(Share)

 public:
  std::string title;
  std::string content;
  /// Shown for a couple of seconds after a share where no share sheet opens (the desktop puts the text on
  /// the clipboard instead); optional.
  vx::ref<vx::game_object> notice;

  /// The platform's share plugin, null when the platform has none.
  static inline vx::share_plugin* sharePluginClass = nullptr;
  /// The host activity the share sheet opens over.
  static inline vx::host_activity* currActivity = nullptr;

  void start() override;
  void on_destroy() override;

  /// Starts sharing the game.
  void share_game();
  /// Shares the three texts through the platform's share service.
  static void CallShare(const std::string& handline, const std::string& subject, const std::string& text);
  /// Shares the game's own invitation, with the rate link.
  static void CallShare();

  void hide_share_notice();

 private:
  vx::routine go_to_portrait();
};

}  // namespace game
