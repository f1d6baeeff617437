#include "game/publisher/GetCoin.h"

#include "engine/platform/player_prefs.h"
#include "game/mission/show_values.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/ADSS.h"

namespace game {

void GetCoin::describe(vx::type_builder<GetCoin>& t) {
  t.field<&GetCoin::value>("value").field<&GetCoin::valueUI>("valueUI").message<&GetCoin::getCoin>(msg::getCoin.str());
}

void GetCoin::on_enable() { ADSS::Ins().ShowCustomAd(); }

void GetCoin::getCoin() {
  ADSS& ads = ADSS::Ins();
  // The reward may arrive after this button has gone: it holds copies, never the button itself.
  ads.rewardCallback = [coins = value, label = valueUI] {
    vx::player_prefs& prefs = vx::player_prefs::current();
    prefs.set_int(keys::total_coins, prefs.get_int(keys::total_coins) + coins);
    if (label) label->show();
  };
  ads.ShowRewardVideoAd();
}

VX_REGISTER_COMPONENT(GetCoin)

}  // namespace game
