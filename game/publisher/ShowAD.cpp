/*
 * Handlers registered by message name that pass the player's taps on to the shared ADSS instance
 * and keep no state of their own. Two do more than forward: the home handler loads a scene
 * directly, and the rewarded video leaves a payout behind in ADSS before asking for the ad.
 */
#include "game/publisher/ShowAD.h"

#include "engine/content/scene_manager.h"
#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/ADSS.h"

namespace game {
namespace {

constexpr int cash_per_video = 500;

}  // namespace

void ShowAD::describe(vx::type_builder<ShowAD>& t) {
  t.field<&ShowAD::isEnableShow>("isEnableShow")
      .field<&ShowAD::isAddTodesk>("isAddTodesk")
      .field<&ShowAD::isJLShow>("isJLShow")
      .field<&ShowAD::playGo>("playGo")
      .message<&ShowAD::ShowYS>(msg::ShowYS.str())
      .message<&ShowAD::Show_JL>(msg::Show_JL.str())
      .message<&ShowAD::AddToDesk>(msg::AddToDesk.str())
      .message<&ShowAD::ShowCustomAd>(msg::ShowCustomAd.str())
      .message<&ShowAD::首页>(msg::首页.str())
      .message<&ShowAD::CleanPackageData>(msg::CleanPackageData.str())
      .message<&ShowAD::ShowTestJL>(msg::ShowTestJL.str())
      .message<&ShowAD::StartGame>(msg::StartGame.str());
}

void ShowAD::on_enable() {
  if (isEnableShow) ShowCustomAd();
}

void ShowAD::ShowYS() { ADSS::Ins().ShowCustomAd(); }

// The payout is stored before the video is requested, so it is in place however soon the video
// ends, and it replaces any callback set earlier. It captures nothing of this panel and reads the
// balance only when it runs: 1200 in "Total_Cash" becomes 1700.
void ShowAD::Show_JL() {
  ADSS& ads = ADSS::Ins();
  ads.rewardCallback = [] {
    vx::player_prefs& prefs = vx::player_prefs::current();
    prefs.set_int(keys::Total_Cash, prefs.get_int(keys::Total_Cash) + cash_per_video);
  };
  ads.ShowRewardVideoAd();
}

void ShowAD::ShowCustomAd() { ADSS::Ins().ShowCustomAd(); }

void ShowAD::首页() { vx::scene_manager::current().load_scene(scenes::Home); }

void ShowAD::CleanPackageData() { ADSS::Ins().CleanPackageData(); }

void ShowAD::ShowTestJL() { ADSS::Ins().ShowTestJL(); }

void ShowAD::StartGame() { ADSS::Ins().StartGame(); }

VX_REGISTER_COMPONENT(ShowAD)

}  // namespace game
