// Civil time: a fixed UTC instant read in Asia/Shanghai, zone round trips, unknown zones, and dates.
#include "engine/platform/clock_time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

using ::testing::HasSubstr;
using namespace clock_time;

// Failure here is non-fatal: it is reported with the error text, and the caller goes on with a
// default-constructed utc_time, so later expectations in that test may fail as a consequence.
utc_time utc(int y, int mo, int d, int h, int mi, int s) {
  std::string error;
  auto t = utc_from_civil({.year = y, .month = mo, .day = d, .hour = h, .minute = mi, .second = s}, error);
  EXPECT_TRUE(t) << error;
  return t.value_or(utc_time{});
}

class zones : public ::testing::Test {
 protected:
  // Zone lookups need a database on the machine. The tests of pure calendar rules don't use this
  // fixture and run without one.
  void SetUp() override {
    if (!time_zones_available()) GTEST_SKIP() << "no zone database on this machine";
  }
};

TEST_F(zones, shanghai_is_eight_hours_ahead_across_the_day_line) {
  // 2024-02-03 (Saturday) 20:30:15 UTC is Sunday 04:30:15 in Shanghai.
  const utc_time t = utc(2024, 2, 3, 20, 30, 15);
  std::string error;
  auto local = to_zone_time(t, "Asia/Shanghai", error);
  ASSERT_TRUE(local) << error;
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(local->date(), (civil_date{2024, 2, 4}));
  EXPECT_EQ(local->hour, 4);
  EXPECT_EQ(local->minute, 30);
  EXPECT_EQ(local->second, 15);
  // Weekdays count from Sunday as 0, so the same instant is 0 in Shanghai and 6, Saturday, in UTC.
  EXPECT_EQ(local->weekday, 0);
  EXPECT_EQ(to_utc_civil(t).weekday, 6);

  auto ms = zone_millis_since_1970(t, "Asia/Shanghai", error);
  ASSERT_TRUE(ms) << error;
  // The zone's count is the UTC count plus the offset: eight hours, or 28,800,000 ms.
  EXPECT_EQ(*ms - unix_millis(t), 8 * 3600 * 1000);
  auto back = from_zone_time(*local, "Asia/Shanghai", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, t);
}

// Noon UTC reads 13:00 in January (one hour ahead) and 14:00 in July (two hours), so the offset
// has to be looked up for the instant and not once for the zone.
TEST_F(zones, daylight_saving_zones_change_their_offset) {
  std::string error;
  auto winter = to_zone_time(utc(2024, 1, 15, 12, 0, 0), "Europe/Berlin", error);
  auto summer = to_zone_time(utc(2024, 7, 15, 12, 0, 0), "Europe/Berlin", error);
  ASSERT_TRUE(winter && summer) << error;
  EXPECT_EQ(winter->hour, 13);
  EXPECT_EQ(summer->hour, 14);
}

TEST_F(zones, an_unknown_zone_is_an_error) {
  // An empty name and a path-like one must fail in the same way as a plausible but unknown zone.
  for (const char* zone : {"Mars/Olympus_Mons", "", "../../etc/passwd"}) {
    std::string error;
    EXPECT_FALSE(to_zone_time(now_utc(), zone, error)) << zone;
    EXPECT_THAT(error, HasSubstr("unknown time zone")) << zone;
    EXPECT_FALSE(zone_millis_since_1970(now_utc(), zone, error)) << zone;
  }
}

TEST(civil_time_rules, impossible_readings_are_refused) {
  struct row {
    civil_time reading;
    const char* error;
  };
  // Readings are refused, not carried over: hour 24 does not become midnight of the next day, and
  // 29 February is wrong in 2023 but accepted for 2024 below.
  const row rows[] = {
      {{.year = 2023, .month = 2, .day = 29}, "no such day 2023-02-29"},
      {{.year = 2024, .month = 13, .day = 1}, "no such day"},
      {{.year = 2024, .month = 1, .day = 1, .hour = 24}, "no such time of day 24:00:00.000"},
      {{.year = 2024, .month = 1, .day = 1, .minute = -1}, "no such time of day"},
  };
  for (const row& r : rows) {
    std::string error;
    EXPECT_FALSE(utc_from_civil(r.reading, error));
    EXPECT_THAT(error, HasSubstr(r.error));
  }
  std::string error;
  EXPECT_TRUE(utc_from_civil({.year = 2024, .month = 2, .day = 29}, error)) << error;
}

TEST(civil_time_rules, dates_parse_format_and_compare) {
  std::string error;
  auto d = parse_date("2024-02-04", error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(format_date(*d), "2024-02-04");
  EXPECT_EQ(weekday_of(*d), 0);
  // The month has to weigh more than the day here: 4 is greater than 2, yet February comes before
  // October.
  EXPECT_LT(*d, (civil_date{2024, 10, 2}));
  // 25 days lead from 4 to 29 February in the leap year 2024, and one more to 1 March. Swapping
  // the arguments flips the sign.
  EXPECT_EQ(days_between(*d, {2024, 3, 1}), 26);
  EXPECT_EQ(days_between({2024, 3, 1}, *d), -26);
  EXPECT_EQ(utc_date(utc(2024, 2, 4, 23, 59, 59)), *d);
  EXPECT_EQ(unix_millis(utc(1970, 1, 1, 0, 0, 1)), 1000);
  // The form is strict: two-digit month and day, dashes, no trailing space and no sign in place of
  // a digit. The error must quote the rejected text.
  for (const char* bad : {"2024-2-4", "2024/02/04", "2024-02-30", "20240204", "2024-02-04 ", "+024-02-04"}) {
    EXPECT_FALSE(parse_date(bad, error)) << bad;
    EXPECT_THAT(error, HasSubstr(bad)) << bad;
  }
}

}  // namespace
}  // namespace vx
