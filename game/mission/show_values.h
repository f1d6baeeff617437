// A counter label that shows coins, medic kits, air strikes or the star total from the profile; the HUD's
// panels and the menus place it wherever a count is shown.
#pragma once
#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace game {

class show_values : public vx::behaviour {
  VX_COMPONENT(show_values)

 public:
  enum class value_type { coins = 0, stars = 1, medic = 2, airstrike = 3 };

  /// A `value_type`.
  int type = static_cast<int>(value_type::coins);
  vx::ref<vx::ui_text> text;
  /// The values last read.
  int coins_count = 0;
  int medic = 0;
  int airstrike = 0;
  int total_str = 0;

  /// Reads the counts and shows.
  void awake() override;
  void start() override;
  void on_enable() override;
  /// Writes the count of its type into `text`.
  void show();

  /// The star total of one record: the digits of characters 1 to 30; a missing, short or non-digit
  /// character counts 0.
  static int star_sum(const std::string& record);
};

}  // namespace game
