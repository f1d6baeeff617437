// Whether the game counts as released: ads are requested only from the release date on, and once that
// date has been seen it is remembered in the profile for good.
#pragma once
#include <string>

#include "engine/core/reflect.h"

namespace game {

/// Placed in a scene; decides `dev_release` once, when its object is created.
class read_date : public vx::behaviour {
  VX_COMPONENT(read_date)

 public:
  std::string text_style;
  /// Today's UTC date.
  int date = 0;
  int month = 0;
  int year = 0;
  /// The release date.
  int expected_date = 28;
  int expected_month = 5;
  int expected_year = 2016;

  /// The live-release flag that enables ad requests.
  static inline bool dev_release = false;

  /// Reads the remembered flag, else today's UTC date, and decides.
  void awake() override;
  /// Released when (`year`, `month`, `date`) is on or after the expected date; remembered when so.
  void compare_to_release();
};

}  // namespace game
