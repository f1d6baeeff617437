/*
 * Answers two independent questions: whether the device's city is restricted, and whether the
 * present moment is free time, weekend or working time. The city comes from an HTTP request that a
 * coroutine polls once per frame, leaving its verdict in 是禁区. The time queries run from
 * device_clock through GetTimeStamp to seconds, then through GetDateTime back to a reading that
 * the hour and weekday tests use. The parsed calendar is static and shared, while the flags that
 * guard the two requests belong to each instance.
 */
#include "game/publisher/AreaAdMgr.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "engine/core/log.h"
#include "engine/platform/url_check.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/MyHelper.h"
#include "game/publisher/location_reply.h"

namespace game {
namespace {

constexpr int64_t seconds_per_hour = 3600;
// Readings further than this from 1970 have no calendar day worth asking about; clamping keeps the
// millisecond arithmetic far from overflow.
constexpr int64_t farthest_seconds = int64_t{250'000'000'000};

std::string device_zone_name() {
  return AreaAdMgr::device_zone.empty() ? vx::clock_time::local_zone_name() : AreaAdMgr::device_zone;
}

vx::civil_time reading_in_device_zone(vx::utc_time t) {
  std::string error;
  // A zone name that cannot be resolved falls back to the UTC reading, so callers get a time in
  // either case.
  if (std::optional<vx::civil_time> r = vx::clock_time::to_zone_time(t, device_zone_name(), error)) return *r;
  return vx::clock_time::to_utc_civil(t);
}

// A wall-clock reading as milliseconds on a clock that counts from 1970-01-01 00:00 of the same wall.
int64_t reading_millis(const vx::civil_time& reading) {
  std::string error;
  // The reading is treated as if it were UTC, so no zone offset enters the count; a reading that
  // does not convert counts as 0.
  std::optional<vx::utc_time> t = vx::clock_time::utc_from_civil(reading, error);
  return t ? vx::clock_time::unix_millis(*t) : 0;
}

vx::civil_time reading_at_millis(int64_t ms) {
  return vx::clock_time::to_utc_civil(vx::clock_time::from_unix_millis(ms));
}

// Whole seconds of a millisecond count, halves to even.
int64_t round_half_even(int64_t ms) {
  int64_t s = ms / 1000;
  int64_t rest = ms % 1000;
  // Division truncates toward zero, so a negative rest is shifted to make s the floor: -1500 ms
  // becomes s = -2, rest = 500, and stays -2 because -2 is even. Likewise 2500 gives 2 and 3500
  // gives 4.
  if (rest < 0) rest += 1000, s -= 1;
  if (rest > 500 || (rest == 500 && s % 2 != 0)) ++s;
  return s;
}

}  // namespace

const std::string_view AreaAdMgr::holidayMsg = special_days_2024;

void AreaAdMgr::describe(vx::type_builder<AreaAdMgr>& t) {
  t.field<&AreaAdMgr::是禁区>("是禁区")
      .field<&AreaAdMgr::禁区判断>("禁区判断")
      .field<&AreaAdMgr::gotSpecialDayInfo>("gotSpecialDayInfo")
      .field<&AreaAdMgr::location_service>("location_service")
      .message<&AreaAdMgr::CreateInstance>(msg::CreateInstance.str())
      .message<&AreaAdMgr::RequestAdress>(msg::RequestAdress.str())
      .message<&AreaAdMgr::RequestSpecialDay>(msg::RequestSpecialDay.str())
      .message<&AreaAdMgr::lookup_city>(calls::lookup_city.str());
}

vx::civil_time AreaAdMgr::device_clock() {
  return reading_in_device_zone(device_now ? device_now() : vx::clock_time::now_utc());
}

AreaAdMgr& AreaAdMgr::Ins() { return MyHelper::Create<AreaAdMgr>(); }

void AreaAdMgr::on_destroy() { stop_routine(calls::lookup_city); }

void AreaAdMgr::CreateInstance() {
  RequestAdress();
  RequestSpecialDay();
}

void AreaAdMgr::RequestAdress() {
  if (!禁区判断) {
    if (location_service.empty()) {
      vx::log_info("city lookup: no location service is set");
    } else {
      // The request is stored before the routine starts, because lookup_city polls request_ from
      // its first step.
      request_ = vx::http_get(location_service + "/getIp");
      start_routine(lookup_city(), calls::lookup_city);
    }
  }
  // Set on the first call whatever the outcome, so location_service has to be filled in before
  // that call.
  禁区判断 = true;
}

vx::routine AreaAdMgr::lookup_city() {
  while (!request_.is_done()) co_await vx::next_frame();
  // A reference to the member, valid for reading only until request_ is reset at the end. A failed
  // request or an unreadable reply leaves 是禁区 unchanged.
  const vx::http_request& request = request_;
  if (!request.error().empty()) {
    vx::log_error("Failed to get city address: " + request.error());
  } else {
    std::string why;
    if (std::optional<AddressResponseBody> reply = read_location_reply(request.text(), why)) {
      vx::log_info(reply->data.city);
      是禁区 = is_restricted_city(reply->data.city);
    } else {
      vx::log_warning("city lookup: " + vx::printable_url(request.url()) + " answered no city (" + why + ")");
    }
  }
  request_ = {};
}

void AreaAdMgr::RequestSpecialDay() {
  // Both conditions count: the flag is per instance and the list is shared, so a new instance
  // parses again and replaces the list.
  if (gotSpecialDayInfo && specialDayList) return;
  std::string error;
  std::optional<SpecialDayList> days = read_special_days(holidayMsg, error);
  if (!days) vx::log_error("special days: the built-in calendar does not read: " + error);
  // An unreadable calendar becomes an empty list, not null, so IsWorkDay can dereference it and
  // falls back to the plain hour and weekday rules.
  specialDayList = std::make_shared<SpecialDayList>(days ? std::move(*days) : SpecialDayList{});
  gotSpecialDayInfo = true;
}

int64_t AreaAdMgr::bjNow() { return GetTimeStamp(device_clock()); }

bool AreaAdMgr::InFreeTime() {
  const int64_t now = bjNow();
  // A stamp of 0 is taken as no usable time: InFreeTime and IsWeekend answer false, and IsWorkDay
  // answers true.
  if (now == 0) return false;
  const vx::civil_time d = GetDateTime(now);
  return IsFreeTime(d) || IsWeekendIn(d);
}

bool AreaAdMgr::IsWeekend() {
  const int64_t now = bjNow();
  return now != 0 && IsWeekendIn(GetDateTime(now));
}

bool AreaAdMgr::IsWorkDay() {
  const int64_t now = bjNow();
  if (now == 0) return true;
  if (!specialDayList) RequestSpecialDay();
  const vx::civil_time d = GetDateTime(now);
  // A listed day overrides the weekday: a Saturday entered as no holiday is working time at 10:00,
  // and a Monday entered as a holiday is not. Free hours still win on a listed day.
  if (const SpecialDay* s = specialDayList->FindInfo(d)) return !IsFreeTime(d) && !s->holiday;
  return !InFreeTime();
}

int64_t AreaAdMgr::GetTimeStamp(const vx::civil_time& dt) {
  // Subtracting eight hours puts zero at 08:00: a reading of 1970-01-01 09:00:01.500 gives 3601.5
  // seconds, rounded to the even 3602.
  return round_half_even(reading_millis(dt) - 8 * seconds_per_hour * 1000);
}

vx::civil_time AreaAdMgr::GetDateTime(int64_t timeStamp) {
  const int64_t seconds = std::clamp(timeStamp, -farthest_seconds, farthest_seconds);
  const vx::civil_time epoch = reading_in_device_zone(vx::clock_time::from_unix_millis(0));
  // Adds to the device's reading of the epoch, using the offset in force in 1970. On a UTC+8 clock
  // that reading is 08:00, which restores the eight hours GetTimeStamp took off.
  return reading_at_millis(reading_millis(epoch) + seconds * 1000);
}

vx::civil_time AreaAdMgr::GetDateTime(std::string_view timeStamp) {
  int64_t seconds = 0;
  // Parsing stops at the first non-digit, so "12abc" gives 12; a leading space, a plus sign or an
  // out-of-range number leaves 0.
  std::from_chars(timeStamp.data(), timeStamp.data() + timeStamp.size(), seconds);
  return GetDateTime(seconds);
}

bool AreaAdMgr::IsFreeTime(const vx::civil_time& dateTime) { return dateTime.hour < 7 || dateTime.hour >= 20; }

bool AreaAdMgr::IsFreeTime(int64_t timeStemp) { return IsFreeTime(GetDateTime(timeStemp)); }

bool AreaAdMgr::IsWeekendIn(const vx::civil_time& dateTime) { return dateTime.weekday == 0 || dateTime.weekday == 6; }

bool AreaAdMgr::IsWeekendIn(int64_t timeStemp) { return IsWeekendIn(GetDateTime(timeStemp)); }

VX_REGISTER_COMPONENT(AreaAdMgr)

}  // namespace game
