// Calendar and wall-clock time: the current UTC instant, readings of it in named IANA time zones, and
// calendar days to compare. Without the system's zone files every zone reads as UTC (with a warning).
#pragma once
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

/// An instant on the UTC time line, to the millisecond.
using utc_time = std::chrono::sys_time<std::chrono::milliseconds>;

/// A calendar day; compares in calendar order.
struct civil_date {
  int year = 1970;
  int month = 1;  ///< 1..12
  int day = 1;    ///< 1..31
  auto operator<=>(const civil_date&) const = default;
};

/// A wall-clock reading.
struct civil_time {
  int year = 1970;
  int month = 1;  ///< 1..12
  int day = 1;    ///< 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int weekday = 4;  ///< 0 = Sunday ... 6 = Saturday (filled in by the conversions; ignored as input)
  civil_date date() const { return {year, month, day}; }
};

namespace clock_time {

/// Now, from the system clock.
utc_time now_utc();
/// Milliseconds since 1970-01-01 00:00 UTC.
int64_t unix_millis(utc_time t);
utc_time from_unix_millis(int64_t ms);

/// The instant a UTC reading names; nothing for an impossible date or time of day (error says which).
std::optional<utc_time> utc_from_civil(const civil_time& reading, std::string& error);
/// The UTC reading of an instant.
civil_time to_utc_civil(utc_time t);

/// Whether the IANA zone database could be loaded from the system.
bool time_zones_available();
/// The device's own zone ("UTC" when unknown).
std::string local_zone_name();

/// The wall-clock reading of `t` in the IANA zone `zone` ("Asia/Shanghai"). An unknown zone gives nothing
/// and an error naming it; without the zone database the reading is UTC.
std::optional<civil_time> to_zone_time(utc_time t, std::string_view zone, std::string& error);
/// The instant at which the zone's clocks show `reading` (the earlier one when the reading occurs twice,
/// the end of the gap when clocks jumped over it).
std::optional<utc_time> from_zone_time(const civil_time& reading, std::string_view zone, std::string& error);
/// The zone's wall-clock reading of `t` counted in milliseconds from that zone's 1970-01-01 00:00.
std::optional<int64_t> zone_millis_since_1970(utc_time t, std::string_view zone, std::string& error);

/// The UTC calendar day of an instant.
civil_date utc_date(utc_time t);
/// Days from `from` to `to` (negative when `to` is earlier; 0 when either is not a real day).
int days_between(civil_date from, civil_date to);
/// 0 = Sunday ... 6 = Saturday.
int weekday_of(civil_date d);
/// Reads "yyyy-MM-dd"; nothing for another shape or an impossible day.
std::optional<civil_date> parse_date(std::string_view text, std::string& error);
/// "2024-05-01": the year in decimal, the month and the day in two digits.
std::string format_date(civil_date d);

}  // namespace clock_time
}  // namespace vx
