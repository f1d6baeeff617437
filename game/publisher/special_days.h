// The calendar of special days the working-day question consults: public holidays and the make-up working
// days that pay for them, read from the text built into the game.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/clock_time.h"

namespace game {

/// One day off or make-up working day.
struct SpecialDay {
  bool holiday = false;  ///< true: a day off; false: a make-up working day
  std::string name;
  int wage = 0;
  bool after = false;  ///< the make-up day lies after its holiday
  std::string date;    ///< "yyyy-MM-dd"
  int rest = 0;
};

struct SpecialDayList {
  std::vector<SpecialDay> specialDays;

  /// The entry for the day of `date_time`, or null.
  const SpecialDay* FindInfo(const vx::civil_time& date_time) const;
  /// The same for a time stamp, read through `AreaAdMgr::GetDateTime`.
  const SpecialDay* FindInfo(int64_t time_stamp) const;
};

/// The built-in calendar of 2024: one JSON object whose "holiday" member maps "MM-dd" to day objects.
extern const std::string_view special_days_2024;

/// The day objects of a calendar text, as the calendar parser finds them: every `{"holiday"...}` object
/// in order, read into a list. Nothing when the text holds none that parse (`error` says why).
std::optional<SpecialDayList> read_special_days(std::string_view calendar_text, std::string& error);

}  // namespace game
