// One upgrade bar of a weapon (clip size, damage or zoom): the level as a filled bar, the price of the
// next level, and the upgrade button that buys it with coins.
#pragma once
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace game {

/// On each attribute bar inside a weapon's display.
class inventory : public vx::behaviour {
  VX_COMPONENT(inventory)

 public:
  /// Five levels fill the bar.
  static constexpr float fill_per_level = 0.2f;

  /// "clipsize", "damage" or "zoom".
  std::string inventory_name;
  int weapon_number = 1;
  /// Level written when the key is created.
  int initial_value = 1;
  /// Highest level.
  int final_value = 3;
  /// Shows the price of the next level.
  vx::ref<vx::ui_text> upgrade_price_text;
  vx::ref<vx::game_object> upgrade_btn;
  vx::ref<vx::game_object> not_enough_coinobj;
  vx::ref<vx::ui_image> bar_image;
  /// Price of reaching level i at index i.
  std::vector<int> upgrade_prices;
  /// The level's key: "weapon_" + `weapon_number` + "_" + `inventory_name`.
  std::string weapon_name;
  /// Level the upgrade button would reach.
  int next_invent_no = 0;

  /// Builds the key and creates it with `initial_value`.
  void awake() override;
  void on_enable() override;
  /// The bar, the button and the price for the stored level.
  void fill_bar();
  /// Buys the next level when the coins suffice; a level beyond the last price is refused.
  void upgrade_pressed();

  /// The price of reaching `level`, or -1 when the table has none.
  int price_of(int level) const;
};

}  // namespace game
