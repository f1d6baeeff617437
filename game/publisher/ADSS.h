// The game's side of the host activity's ad protocol: every request by method name, and the reward of a
// rewarded video, which the host confirms by sending "RVCallBack" to this object.
#pragma once
#include <functional>
#include <string>

#include "engine/core/reflect.h"

namespace game {

class ADSS : public vx::behaviour {
  VX_COMPONENT(ADSS)

 public:
  /// What the next "RVCallBack" pays; empty until a rewarded video is requested.
  std::function<void()> rewardCallback;

  /// The bridge, found or made on a persistent object named "ADSS".
  static ADSS& Ins();

  void ShowCustomAd();
  void ShowAD_JL();
  void ShowRewardVideoAd();
  /// The host reports the reward earned. The action runs once: a host that reports twice pays once.
  void RVCallBack();
  void GameExit();
  void CleanPackageData();
  void ShowAD_Panel();
  void ShowTestJL();
  void StartGame();
  void DebugName(const std::string&) {}
  void EditorCallBack(std::function<void()>) {}
};

}  // namespace game
