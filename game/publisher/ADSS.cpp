/*
 * Forwards the game's ad and app requests to the current host activity, one named call per
 * request. Traffic back arrives as messages bound in describe; RVCallBack is the one that pays,
 * running whatever action a caller such as GetCoin left in rewardCallback. Callers reach the
 * object through Ins, which searches the world again each time.
 */
#include "game/publisher/ADSS.h"

#include <utility>

#include "engine/platform/host_bridge.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/MyHelper.h"

namespace game {

void ADSS::describe(vx::type_builder<ADSS>& t) {
  t.message<&ADSS::ShowCustomAd>(msg::ShowCustomAd.str())
      .message<&ADSS::ShowAD_JL>(msg::ShowAD_JL.str())
      .message<&ADSS::ShowRewardVideoAd>(msg::ShowRewardVideoAd.str())
      .message<&ADSS::RVCallBack>(msg::RVCallBack.str())
      .message<&ADSS::GameExit>(msg::GameExit.str())
      .message<&ADSS::CleanPackageData>(msg::CleanPackageData.str())
      .message<&ADSS::ShowAD_Panel>(msg::ShowAD_Panel.str())
      .message<&ADSS::ShowTestJL>(msg::ShowTestJL.str())
      .message<&ADSS::StartGame>(msg::StartGame.str());
}

ADSS& ADSS::Ins() { return MyHelper::Create<ADSS>(); }

void ADSS::ShowCustomAd() { vx::host_activity::current().call(host_methods::ShowAD_YS); }

void ADSS::ShowAD_JL() { vx::host_activity::current().call(host_methods::ShowAD_JL); }

// Rewarded videos use the same host call as ShowAD_JL, so the reward lives only in rewardCallback,
// which the caller sets before calling this.
void ADSS::ShowRewardVideoAd() { ShowAD_JL(); }

void ADSS::RVCallBack() {
  // Taken out before it runs, so an action that asks for another video keeps the new one.
  std::function<void()> reward = std::exchange(rewardCallback, nullptr);
  // Empty when no reward is pending, as on a second report; then nothing is paid.
  if (reward) reward();
}

void ADSS::GameExit() { vx::host_activity::current().call(host_methods::GameExit); }

void ADSS::CleanPackageData() { vx::host_activity::current().call(host_methods::CleanPackageData); }

void ADSS::ShowAD_Panel() { vx::host_activity::current().call(host_methods::ShowAD_Panel); }

void ADSS::ShowTestJL() { vx::host_activity::current().call(host_methods::ShowTestJL); }

void ADSS::StartGame() { vx::host_activity::current().call(host_methods::StartGame); }

VX_REGISTER_COMPONENT(ADSS)

}  // namespace game
