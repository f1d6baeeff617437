// Whether ads are restricted here and now: the device's city from the publisher's IP-location service,
// and free time, weekends and working days counted in UTC+8 with the built-in calendar of special days.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/reflect.h"
#include "engine/platform/clock_time.h"
#include "engine/platform/http.h"
#include "game/publisher/special_days.h"

namespace game {

/// The kinds of ad restriction the queries stand for.
enum BlackADType { TimeStemp = 1, freeTime = 2, Area = 4, WorkDay = 8 };

class AreaAdMgr : public vx::behaviour {
  VX_COMPONENT(AreaAdMgr)

 public:
  /// The device's city is one of the restricted cities; false until a lookup says so.
  bool 是禁区 = false;
  /// The region lookup has been started (once per instance).
  bool 禁区判断 = false;
  /// The calendar has been parsed.
  bool gotSpecialDayInfo = false;
  /// The IP-location service's base address ("https://host"); a setting, and empty means no lookup.
  std::string location_service;

  static inline bool useRealTime = true;
  static inline int64_t cancelRestrictionTime = 863913600;
  /// The parsed calendar, shared by every instance; null until parsed.
  static inline std::shared_ptr<SpecialDayList> specialDayList;
  /// The built-in calendar text.
  static const std::string_view holidayMsg;

  /// The device's clock: its zone ("" for the system's) and its instant (unset for the system clock).
  static inline std::string device_zone;
  static inline std::function<vx::utc_time()> device_now;
  /// The device's wall-clock reading now.
  static vx::civil_time device_clock();

  /// The instance, found or made on a persistent object named "AreaAdMgr".
  static AreaAdMgr& Ins();

  void on_destroy() override;

  /// `RequestAdress`, then `RequestSpecialDay`.
  void CreateInstance();
  /// Starts the region lookup, once per instance.
  void RequestAdress();
  /// Parses the calendar, once per instance.
  void RequestSpecialDay();

  /// Seconds of the device's reading now since 1970-01-01 08:00 (the Unix time on a UTC+8 clock).
  static int64_t bjNow();
  /// Now is free time (20:00 to 06:59) or a weekend.
  static bool InFreeTime();
  static bool IsWeekend();
  /// Now is working time on a working day, by the calendar (parsed first when it has not been).
  bool IsWorkDay();

  /// Seconds from 1970-01-01 08:00 to the reading `dt`, to the nearest second (halves to even).
  static int64_t GetTimeStamp(const vx::civil_time& dt);
  /// The device's reading of 1970-01-01 00:00 UTC, plus `timeStamp` seconds.
  static vx::civil_time GetDateTime(int64_t timeStamp);
  /// The same for a decimal text of seconds (0 for a text that is not one).
  static vx::civil_time GetDateTime(std::string_view timeStamp);
  static bool IsFreeTime(const vx::civil_time& dateTime);
  static bool IsFreeTime(int64_t timeStemp);
  static bool IsWeekendIn(const vx::civil_time& dateTime);
  static bool IsWeekendIn(int64_t timeStemp);
  static void ELog(std::string_view, const void* = nullptr) {}

 private:
  vx::routine lookup_city();
  vx::http_request request_;
};

}  // namespace game
