// The result of a level on its button in the level grid: its stars when the star record holds them,
// else a mark once the level has been won.
#pragma once
#include <string>

#include "engine/core/reflect.h"

namespace game {

/// On a text object inside a level button.
class level_result : public vx::behaviour {
  VX_COMPONENT(level_result)

 public:
  /// Mark shown for a won level without a star record.
  static constexpr const char* won_mark = "\u2713";

  /// The button's level within its mission, 1 to 30.
  int level_in_mission = 1;

  /// Follows the chosen mission each time the grid comes on show.
  void on_enable() override;

  /// What a level's button shows: `stars` star signs when the record holds a digit above 0 for it, else the
  /// won mark when a later level is unlocked, else nothing.
  static std::string result_text(int level, int levels_unlocked, const std::string& star_record, int level_in_mission);
};

}  // namespace game
