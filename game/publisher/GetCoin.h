// The free-coins button: a rewarded video pays `value` coins into the player's balance.
#pragma once
#include "engine/core/handle.h"
#include "engine/core/reflect.h"

namespace game {

class show_values;

class GetCoin : public vx::behaviour {
  VX_COMPONENT(GetCoin)

 public:
  /// Coins granted per video.
  int value = 0;
  /// The balance label redrawn after the reward; may be unset.
  vx::ref<show_values> valueUI;

  /// The host shows a custom ad whenever the button appears.
  void on_enable() override;
  /// Asks for a rewarded video whose reward adds `value` to "total_coins".
  void getCoin();
};

}  // namespace game
