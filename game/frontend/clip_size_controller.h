// The clip size of a weapon as a row of markers, one per round, with the price of the next level beside it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace game {

/// On a weapon's marker row; the upgrade itself is the clip-size `inventory`'s.
class clip_size_controller : public vx::behaviour {
  VX_COMPONENT(clip_size_controller)

 public:
  int weapon_number = 1;
  int initial_value = 1;
  int final_value = 3;
  vx::ref<vx::ui_text> upgrade_price_text;
  vx::ref<vx::game_object> upgrade_btn;
  /// Marker i (from 0) is shown while i <= the level.
  std::vector<vx::ref<vx::game_object>> blips;
  std::vector<int> upgrade_prices;
  /// `weapon_number` in decimal; the key is "weapon_" + this + "_clipsize".
  std::string weapon_name;

  /// Builds the key and creates it with `initial_value`.
  void awake() override;
  void on_enable() override;
  /// The markers, the button and the price for the stored level.
  void activate_blips();
};

}  // namespace game
