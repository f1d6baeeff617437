// The time questions of the ad restriction, asked of a device clock set to UTC+8: free hours from 20:00 to
// 06:59, weekends, and working days by the built-in 2024 calendar, whose make-up Sunday works and whose
// weekday holidays do not; the calendar is read on demand, and time stamps do not wrap in 2038.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/clock_time.h"
#include "game/publisher/AreaAdMgr.h"
#include "game/publisher/special_days.h"
#include "host_fixture.h"

namespace publisher_test {
namespace {

using game::AreaAdMgr;

// Checks the hour, weekday, calendar and time stamp answers of AreaAdMgr without depending on the
// real clock. The fixture sets the static device_zone to this zone, and clock_reads turns a local
// reading into a UTC instant and puts a function returning it in the static device_now. A test
// must therefore set the clock before it asks, and time stands still until the next clock_reads.
// The calendar and time stamp cases need no clock, as they pass their input directly.
constexpr const char* beijing = "Asia/Shanghai";

class ad_restriction_time : public host_world {
 protected:
  ad_restriction_time() { AreaAdMgr::device_zone = beijing; }

  // The device's clock reads this, in UTC+8.
  static void clock_reads(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    std::string error;
    const std::optional<vx::utc_time> t = vx::clock_time::from_zone_time(
        {.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second}, beijing, error);
    // A failed ASSERT leaves only this function, not the calling test, and device_now then keeps
    // its earlier value.
    ASSERT_TRUE(t) << error;
    // Captures the instant by value, because t is gone when the function is called later.
    AreaAdMgr::device_now = [at = *t] { return at; };
  }
};

TEST_F(ad_restriction_time, answers_by_hour_weekday_and_calendar) {
  struct moment {
    const char* what;
    int year, month, day, hour, minute;
    bool free_time, weekend, work_day;
  };
  // Being a weekend and being a working day are separate answers: on the make-up Sunday 2024-02-04
  // at 10:00 all three are true. Night hours end the working day even on a make-up day, so
  // 2024-10-12 is true at 09:30 and false at 22:00. 2025-01-01 is a Wednesday outside the
  // calendar, so the weekday alone decides and it counts as working.
  const moment cases[] = {
      {"a make-up working Sunday", 2024, 2, 4, 10, 0, true, true, true},
      {"a holiday on a Wednesday", 2024, 10, 2, 10, 0, false, false, false},
      {"a holiday on a Wednesday evening", 2024, 10, 2, 20, 0, true, false, false},
      {"a plain Tuesday at 19:59", 2024, 3, 12, 19, 59, false, false, true},
      {"a plain Tuesday at 20:00", 2024, 3, 12, 20, 0, true, false, false},
      {"a plain Tuesday at 06:59", 2024, 3, 12, 6, 59, true, false, false},
      {"a plain Tuesday at 07:00", 2024, 3, 12, 7, 0, false, false, true},
      {"a plain Saturday", 2024, 3, 16, 10, 0, true, true, false},
      {"outside the calendar's year", 2025, 1, 1, 10, 0, false, false, true},
      {"the last make-up day", 2024, 10, 12, 9, 30, true, true, true},
      {"the make-up day at night", 2024, 10, 12, 22, 0, true, true, false},
  };
  // One instance serves all cases; only the clock changes between them.
  auto& ins = AreaAdMgr::Ins();
  for (const moment& m : cases) {
    SCOPED_TRACE(m.what);
    clock_reads(m.year, m.month, m.day, m.hour, m.minute);
    EXPECT_EQ(AreaAdMgr::InFreeTime(), m.free_time);
    EXPECT_EQ(AreaAdMgr::IsWeekend(), m.weekend);
    EXPECT_EQ(ins.IsWorkDay(), m.work_day);
  }
}

TEST_F(ad_restriction_time, the_working_day_question_reads_the_calendar_when_nobody_has) {
  clock_reads(2024, 10, 2, 10);
  // The list is static, so this makes sure it is still unread; otherwise the load on demand would
  // not be tested.
  ASSERT_EQ(AreaAdMgr::specialDayList, nullptr);
  AreaAdMgr& ins = AreaAdMgr::Ins();
  // A Wednesday at 10:00 would be a working day by weekday and hour, so false can only come from
  // the calendar entry.
  EXPECT_FALSE(ins.IsWorkDay());
  ASSERT_NE(AreaAdMgr::specialDayList, nullptr);
  EXPECT_TRUE(ins.gotSpecialDayInfo);
}

TEST_F(ad_restriction_time, the_built_in_calendar_reads_as_its_thirty_eight_days) {
  std::string error;
  const std::optional<game::SpecialDayList> days = game::read_special_days(AreaAdMgr::holidayMsg, error);
  ASSERT_TRUE(days) << error;
  // Must stop the test on failure, because fixed positions up to 10 are read below.
  ASSERT_EQ(days->specialDays.size(), 38u);
  const game::SpecialDay& first = days->specialDays.front();
  EXPECT_EQ(first.date, "2024-01-01");
  EXPECT_TRUE(first.holiday);
  EXPECT_EQ(first.name, "元旦");
  const game::SpecialDay& make_up = days->specialDays[1];
  EXPECT_EQ(make_up.date, "2024-02-04");
  EXPECT_FALSE(make_up.holiday);
  EXPECT_FALSE(make_up.after);
  EXPECT_EQ(make_up.rest, 29);
  EXPECT_EQ(days->specialDays[10].date, "2024-02-18");
  EXPECT_TRUE(days->specialDays[10].after);
  EXPECT_EQ(days->specialDays.back().date, "2024-10-12");
  EXPECT_EQ(days->specialDays.back().rest, 0) << "an absent member reads as its default";
  for (const game::SpecialDay& d : days->specialDays) {
    SCOPED_TRACE(d.date);
    // Ten characters is the length of a date such as 2024-02-04, with month and day padded to two
    // digits.
    EXPECT_EQ(d.date.size(), 10u);
    EXPECT_GT(d.wage, 0);
  }
}

TEST_F(ad_restriction_time, time_stamps_count_from_eight_in_the_morning_of_1970_without_wrapping) {
  struct stamp_case {
    vx::civil_time reading;
    int64_t seconds;
  };
  // 08:00 in UTC+8 is midnight UTC, so the first case is 0. Half seconds go to the even neighbour:
  // 0.5 gives 0 and 1.5 gives 2. The 2040 value is above 2147483647, the largest signed 32-bit
  // number, so it needs 64 bits.
  const stamp_case cases[] = {
      {{.year = 1970, .month = 1, .day = 1, .hour = 8}, 0},
      {{.year = 1970, .month = 1, .day = 1, .hour = 8, .second = 1}, 1},
      {{.year = 1970, .month = 1, .day = 1, .hour = 8, .millisecond = 500}, 0},
      {{.year = 1970, .month = 1, .day = 1, .hour = 8, .second = 1, .millisecond = 500}, 2},
      {{.year = 2024, .month = 2, .day = 4, .hour = 10}, 1707012000},
      {{.year = 2040, .month = 1, .day = 1, .hour = 8}, 2208988800},
  };
  for (const stamp_case& c : cases) {
    SCOPED_TRACE(vx::clock_time::format_date(c.reading.date()));
    EXPECT_EQ(AreaAdMgr::GetTimeStamp(c.reading), c.seconds);
    const vx::civil_time back = AreaAdMgr::GetDateTime(c.seconds);
    // Only date and hour are compared on the way back, since the milliseconds were rounded away in
    // the stamp.
    EXPECT_EQ(back.date(), c.reading.date());
    EXPECT_EQ(back.hour, c.reading.hour);
    // The overload that takes the seconds as text must agree with the numeric one.
    EXPECT_EQ(AreaAdMgr::GetDateTime(std::to_string(c.seconds)).date(), c.reading.date());
  }
}

TEST_F(ad_restriction_time, a_clock_at_eight_in_the_morning_of_1970_means_no_time) {
  clock_reads(1970, 1, 1, 8);
  // The reading is the Unix epoch itself, so the stamp is 0. The answers are then fixed: not free
  // time, not a weekend, and a working day.
  EXPECT_EQ(AreaAdMgr::bjNow(), 0);
  EXPECT_FALSE(AreaAdMgr::InFreeTime());
  EXPECT_FALSE(AreaAdMgr::IsWeekend());
  EXPECT_TRUE(AreaAdMgr::Ins().IsWorkDay());
}

}  // namespace
}  // namespace publisher_test
