// Buttons of the publisher's ad panels: each asks the host for an ad or one of its screens.
#pragma once
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace vx {
class game_object;
}

namespace game {

class ShowAD : public vx::behaviour {
  VX_COMPONENT(ShowAD)

 public:
  /// Ask for a custom ad whenever the object becomes active.
  bool isEnableShow = false;
  bool isAddTodesk = false;
  bool isJLShow = false;
  vx::ref<vx::game_object> playGo;
  static inline int ADtpeyNum = 0;

  void on_enable() override;
  void ShowYS();
  /// A rewarded video that pays the panel's own cash, 500 into "Total_Cash".
  void Show_JL();
  void AddToDesk() {}
  void ShowCustomAd();
  /// Back to the publisher's home scene.
  void 首页();
  void CleanPackageData();
  void ShowTestJL();
  void StartGame();
};

}  // namespace game
