// A desktop host that plays the publisher's screens inside the game window, so the whole protocol can be
// played without a phone: a rewarded video is a full-window panel of our own that counts down and then
// sends its reward, other screens are a small panel with a close button, and links open in the browser
// through the platform's URL check. Nothing is fetched from a network.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/platform/host_bridge.h"

namespace vx {

class ui_text;

/// The panel on screen while the desktop host shows a video or a screen: it stops game input (it lies over
/// every canvas), counts down in real time, sends its answer once the countdown is over and goes on close.
class host_ad_panel : public behaviour {
  VX_COMPONENT(host_ad_panel)
 public:
  /// Real seconds still to watch; 0 for a screen without a reward.
  float seconds_left = 0;
  /// The answer sent when the countdown ends (none when `reward.method` is empty).
  host_answer reward;
  /// The line that shows the countdown.
  ref<ui_text> countdown;

  void update() override;
  /// Takes the panel away; a video closed before its end earns nothing.
  void close();

 private:
  bool paid_ = false;
};

class panel_host_activity : public desktop_host_activity {
 public:
  explicit panel_host_activity(double echo_delay_seconds = 0.2) : desktop_host_activity(echo_delay_seconds) {}

  /// Calls of `method` play a video panel of `seconds` whose end sends `reward` (its delay is ignored).
  void play_video_for(std::string method, host_answer reward, float seconds = 5);
  /// Calls of `method` show a panel with `caption` and a close button.
  void show_panel_for(std::string method, std::string caption);
  /// Calls of `method` open the address `url` gives at that moment (empty: nothing is opened).
  void open_link_for(std::string method, std::function<std::string()> url);

  /// The panel the host shows now, or null.
  static host_ad_panel* showing();

 protected:
  void invoke(const std::string& method, const std::vector<std::string>& args) override;

 private:
  struct video {
    host_answer reward;
    float seconds;
  };
  std::map<std::string, video, std::less<>> videos_;
  std::map<std::string, std::string, std::less<>> panels_;
  std::map<std::string, std::function<std::string()>, std::less<>> links_;
};

}  // namespace vx
