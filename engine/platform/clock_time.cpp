// Civil time on Howard Hinnant's date/tz. The zone database is probed once; when the system has none,
// zone readings fall back to UTC so a stripped-down machine still runs.
#include "engine/platform/clock_time.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/detail/date_tz.h"

namespace vx::clock_time {
namespace {

using std::chrono::milliseconds;
using local_ms = date::local_time<milliseconds>;

// Empty when the database loaded, else why not. Probed once: the files do not come and go during a run.
const std::string& tzdb_problem() {
  // The lambda runs on the first call and its result is kept for the process. An empty string
  // stands for success, so each failure path has to return some text.
  static const std::string problem = []() -> std::string {
    std::error_code ec;
    if (!std::filesystem::is_directory("/usr/share/zoneinfo", ec)) return "/usr/share/zoneinfo is missing";
    try {
      // Loads the database inside the probe, so a failure is caught here and becomes the UTC
      // fallback instead of being thrown from a later lookup.
      date::get_tzdb();
      return {};
    } catch (const std::exception& e) {
      return e.what();
    }
  }();
  return problem;
}

// Only the first fallback is logged, with the zone asked for at that moment; the wording covers
// the other zones because no further line follows.
void warn_utc_fallback(std::string_view zone) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  log_warning("time zones unavailable (" + tzdb_problem() + "): reading \"" + std::string(zone) +
              "\" and every other zone as UTC");
}

// The zone, or null with `error` set; null with no error means "use UTC" (no database).
const date::time_zone* find_zone(std::string_view zone, std::string& error) {
  // Cleared first because callers tell three outcomes apart: text in `error` means an unknown
  // zone, null without text means UTC, and a pointer is the zone itself.
  error.clear();
  if (!tzdb_problem().empty()) {
    warn_utc_fallback(zone);
    return nullptr;
  }
  try {
    return date::locate_zone(zone);
  } catch (const std::exception&) {
    error = "unknown time zone \"" + std::string(zone) + "\"";
    return nullptr;
  }
}

// The clock is a template parameter so that UTC instants and zone-local times go through the same
// split into fields.
template <class Clock>
civil_time reading_of(std::chrono::time_point<Clock, milliseconds> tp) {
  // Floor rounds towards the past, which keeps the time of day from going negative: -1 ms becomes
  // day -1 at 23:59:59.999, that is 1969-12-31. Truncation would give day 0 with a negative
  // remainder.
  const auto day = date::floor<date::days>(tp);
  const date::year_month_day ymd(day);
  const date::hh_mm_ss<milliseconds> tod(tp - day);
  civil_time out;
  out.year = static_cast<int>(ymd.year());
  out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  out.hour = static_cast<int>(tod.hours().count());
  out.minute = static_cast<int>(tod.minutes().count());
  out.second = static_cast<int>(tod.seconds().count());
  out.millisecond = static_cast<int>(tod.subseconds().count());
  out.weekday = static_cast<int>(date::weekday(day).c_encoding());
  return out;
}

std::optional<date::days> day_number(const civil_date& d) {
  const date::year_month_day ymd{date::year(d.year), date::month(static_cast<unsigned>(d.month)),
                                 date::day(static_cast<unsigned>(d.day))};
  // The plain range checks are needed besides ok(): date::month and date::day keep a single byte,
  // so month 257 would wrap to 1 and pass. ok() then catches days the month lacks, such as
  // 2023-02-29.
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || !ymd.ok()) return std::nullopt;
  return date::sys_days(ymd).time_since_epoch();
}

// The reading as a count from its own 1970-01-01 00:00, whichever clock it was read from.
std::optional<milliseconds> reading_offset(const civil_time& r, std::string& error) {
  const auto day = day_number(r.date());
  if (!day) {
    error = "no such day " + format_date(r.date());
    return std::nullopt;
  }
  // A leap second (second 60) is refused as well, since the millisecond count has no place for it.
  if (r.hour < 0 || r.hour > 23 || r.minute < 0 || r.minute > 59 || r.second < 0 || r.second > 59 ||
      r.millisecond < 0 || r.millisecond > 999) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "no such time of day %02d:%02d:%02d.%03d", r.hour, r.minute, r.second,
                  r.millisecond);
    error = buf;
    return std::nullopt;
  }
  error.clear();
  // For example, 1970-01-02 01:00:00.500 gives 86,400,000 + 3,600,000 + 500 = 90,000,500 ms.
  return *day + std::chrono::hours(r.hour) + std::chrono::minutes(r.minute) + std::chrono::seconds(r.second) +
         milliseconds(r.millisecond);
}

}  // namespace

utc_time now_utc() { return date::floor<milliseconds>(std::chrono::system_clock::now()); }
int64_t unix_millis(utc_time t) { return t.time_since_epoch().count(); }
utc_time from_unix_millis(int64_t ms) { return utc_time(milliseconds(ms)); }

std::optional<utc_time> utc_from_civil(const civil_time& reading, std::string& error) {
  const auto offset = reading_offset(reading, error);
  if (!offset) return std::nullopt;
  return utc_time(*offset);
}

civil_time to_utc_civil(utc_time t) { return reading_of(t); }

bool time_zones_available() { return tzdb_problem().empty(); }

std::string local_zone_name() {
  if (!time_zones_available()) return "UTC";
  // A loaded database does not guarantee that the device's own zone can be determined;
  // current_zone() throws when it cannot.
  try {
    return std::string(date::current_zone()->name());
  } catch (const std::exception&) {
    return "UTC";
  }
}

std::optional<civil_time> to_zone_time(utc_time t, std::string_view zone, std::string& error) {
  const date::time_zone* z = find_zone(zone, error);
  // Test `error` before the pointer: null is also what find_zone returns for the UTC fallback,
  // which is not a failure.
  if (!error.empty()) return std::nullopt;
  if (!z) return reading_of(t);
  return reading_of(z->to_local(t));
}

std::optional<utc_time> from_zone_time(const civil_time& reading, std::string_view zone, std::string& error) {
  // The reading is checked before the zone, so when both are bad the error speaks of the reading.
  const auto offset = reading_offset(reading, error);
  if (!offset) return std::nullopt;
  const date::time_zone* z = find_zone(zone, error);
  if (!error.empty()) return std::nullopt;
  if (!z) return utc_time(*offset);
  // Without a choose argument to_sys throws for a repeated or skipped reading. In New York, 01:30
  // on the night clocks go back means 05:30 or 06:30 UTC, and 05:30 is taken; 02:30 on the night
  // they jump from 02:00 to 03:00 gives 07:00 UTC.
  return z->to_sys(local_ms(*offset), date::choose::earliest);
}

std::optional<int64_t> zone_millis_since_1970(utc_time t, std::string_view zone, std::string& error) {
  const date::time_zone* z = find_zone(zone, error);
  if (!error.empty()) return std::nullopt;
  if (!z) return unix_millis(t);
  // The count includes the zone's offset: instant 0 read in Asia/Shanghai, eight hours ahead,
  // gives 28,800,000. Differences between two such counts are therefore not elapsed time when the
  // offset changed in between.
  return z->to_local(t).time_since_epoch().count();
}

civil_date utc_date(utc_time t) { return to_utc_civil(t).date(); }

int days_between(civil_date from, civil_date to) {
  const auto a = day_number(from);
  const auto b = day_number(to);
  if (!a || !b) return 0;
  return static_cast<int>((*b - *a).count());
}

int weekday_of(civil_date d) {
  const auto n = day_number(d);
  // An impossible day gives -1, outside the 0 to 6 of real weekdays.
  return n ? static_cast<int>(date::weekday(date::sys_days(*n)).c_encoding()) : -1;
}

std::optional<civil_date> parse_date(std::string_view text, std::string& error) {
  // Exactly digits-dash-digits-dash-digits with 4, 2 and 2 digits.
  const auto number = [&](size_t pos, size_t len, int& out) {
    if (pos + len > text.size()) return false;
    for (size_t i = pos; i < pos + len; ++i)
      if (text[i] < '0' || text[i] > '9') return false;
    // The result needs no check: the loop has admitted digits only, and at most four of them
    // cannot overflow an int.
    std::from_chars(text.data() + pos, text.data() + pos + len, out);
    return true;
  };
  civil_date d;
  // The length test must stay first, as it keeps the indexing of text[4] and text[7] inside the
  // string.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !number(0, 4, d.year) || !number(5, 2, d.month) ||
      !number(8, 2, d.day)) {
    error = "date \"" + std::string(text) + "\" is not yyyy-MM-dd";
    return std::nullopt;
  }
  if (!day_number(d)) {
    error = "no such day " + std::string(text);
    return std::nullopt;
  }
  error.clear();
  return d;
}

std::string format_date(civil_date d) {
  char buf[32];
  // reading_offset also formats rejected dates with this for its error text, so it must accept any
  // numbers and not only real days.
  std::snprintf(buf, sizeof buf, "%d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

}  // namespace vx::clock_time
