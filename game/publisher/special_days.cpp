/*
 * Holds a year of holiday data as JSON text and turns such text into a list that can be asked
 * about a single day. The reader cuts the day objects out of the text by pattern, joins them into
 * an array of its own and copies each one into a record, in the order of the text. Lookups then
 * compare a day's formatted date with the stored date strings, so both sides must use the same
 * form, such as 2024-02-10.
 */
#include "game/publisher/special_days.h"

#include "engine/platform/json.h"
#include "engine/platform/regex.h"
#include "game/publisher/AreaAdMgr.h"

namespace game {

// The publisher's calendar service answered this for 2024; it is built in so no request is made for it.
const std::string_view special_days_2024 = R"json({"code":0,"holiday":{
"01-01":{"holiday":true,"name":"元旦","wage":3,"date":"2024-01-01","rest":1},
"02-04":{"holiday":false,"name":"春节前补班","wage":1,"after":false,"target":"春节","date":"2024-02-04","rest":29},
"02-10":{"holiday":true,"name":"初一","wage":3,"date":"2024-02-10","rest":35},
"02-11":{"holiday":true,"name":"初二","wage":3,"date":"2024-02-11","rest":1},
"02-12":{"holiday":true,"name":"初三","wage":3,"date":"2024-02-12","rest":1},
"02-13":{"holiday":true,"name":"初四","wage":2,"date":"2024-02-13","rest":1},
"02-14":{"holiday":true,"name":"初五","wage":2,"date":"2024-02-14","rest":1},
"02-15":{"holiday":true,"name":"初六","wage":2,"date":"2024-02-15","rest":1},
"02-16":{"holiday":true,"name":"初七","wage":2,"date":"2024-02-16","rest":1},
"02-17":{"holiday":true,"name":"初八","wage":2,"date":"2024-02-17","rest":1},
"02-18":{"holiday":false,"name":"春节后补班","wage":1,"after":true,"target":"春节","date":"2024-02-18","rest":1},
"04-04":{"holiday":true,"name":"清明节","wage":3,"date":"2024-04-04","rest":9},
"04-05":{"holiday":true,"name":"清明节","wage":2,"date":"2024-04-05","rest":1},
"04-06":{"holiday":true,"name":"清明节","wage":2,"date":"2024-04-06","rest":1},
"04-07":{"holiday":false,"name":"清明节后补班","wage":1,"after":true,"target":"清明节","date":"2024-04-07","rest":1},
"04-28":{"holiday":false,"name":"劳动节前补班","wage":1,"after":false,"target":"劳动节","date":"2024-04-28","rest":21},
"05-01":{"holiday":true,"name":"劳动节","wage":3,"date":"2024-05-01","rest":24},
"05-02":{"holiday":true,"name":"劳动节","wage":2,"date":"2024-05-02","rest":1},
"05-03":{"holiday":true,"name":"劳动节","wage":3,"date":"2024-05-03","rest":1},
"05-04":{"holiday":true,"name":"劳动节","wage":3,"date":"2024-05-04","rest":1},
"05-05":{"holiday":true,"name":"劳动节","wage":3,"date":"2024-05-05","rest":1},
"05-11":{"holiday":false,"name":"劳动节后补班","wage":1,"after":true,"target":"劳动节","date":"2024-05-11","rest":5},
"06-08":{"holiday":true,"name":"端午节","wage":2,"date":"2024-06-08","rest":1},
"06-09":{"holiday":true,"name":"端午节","wage":2,"date":"2024-06-09","rest":1},
"06-10":{"holiday":true,"name":"端午节","wage":3,"date":"2024-06-10","rest":1},
"09-14":{"holiday":false,"name":"中秋节前补班","wage":1,"after":false,"target":"中秋节","date":"2024-09-14","rest":90},
"09-15":{"holiday":true,"name":"中秋节","wage":2,"date":"2024-09-15","rest":91},
"09-16":{"holiday":true,"name":"中秋节","wage":2,"date":"2024-09-16"},
"09-17":{"holiday":true,"name":"中秋节","wage":3,"date":"2024-09-17"},
"09-29":{"holiday":false,"name":"国庆节前补班","wage":1,"after":false,"target":"国庆节","date":"2024-09-29","rest":11},
"10-01":{"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-01","rest":13},
"10-02":{"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-02","rest":1},
"10-03":{"holiday":true,"name":"国庆节","wage":3,"date":"2024-10-03","rest":1},
"10-04":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-04"},
"10-05":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-05","rest":1},
"10-06":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-06","rest":1},
"10-07":{"holiday":true,"name":"国庆节","wage":2,"date":"2024-10-07","rest":1},
"10-12":{"holiday":false,"name":"国庆节后补班","wage":1,"after":true,"target":"国庆节","date":"2024-10-12"}
}})json";

// Only the date counts; the time of day is dropped first. The result points into `specialDays`, so
// it is good only while the list lives and its vector is left unchanged.
const SpecialDay* SpecialDayList::FindInfo(const vx::civil_time& date_time) const {
  const std::string key = vx::clock_time::format_date(date_time.date());
  // A plain walk from the front: if two entries had the same date, the earlier one would win.
  for (const SpecialDay& day : specialDays)
    if (day.date == key) return &day;
  // Null means the calendar has no entry for that day. The year is part of the comparison, so
  // 2025-01-01 does not match the built-in 01-01 entry, whose date is 2024-01-01.
  return nullptr;
}

// `AreaAdMgr::GetDateTime` alone decides which day a stamp near midnight belongs to.
const SpecialDay* SpecialDayList::FindInfo(int64_t time_stamp) const {
  return FindInfo(AreaAdMgr::GetDateTime(time_stamp));
}

// Both the search and the parse get the same `error` string, so the caller has one place to look
// whichever step gave up.
std::optional<SpecialDayList> read_special_days(std::string_view calendar_text, std::string& error) {
  std::vector<std::string> days;
  // Each day object with the comma after it; the outer object never matches, having a brace inside.
  if (!vx::regex_find_all(calendar_text, R"(\{"holiday"[^}]*\},?)", days, error)) return std::nullopt;
  // The matches bring their own commas, so the loop adds none. In the built-in text the last day,
  // 10-12, has no comma after it, and the array closes right behind its brace.
  std::string list = R"({"specialDays":[)";
  for (const std::string& day : days) list += day;
  list += "]}";
  std::optional<vx::json_value> parsed = vx::parse_json(list, error);
  if (!parsed) return std::nullopt;
  SpecialDayList out;
  // The "specialDays" member is there because the wrapper text was put together above.
  for (const vx::json_value& d : parsed->at("specialDays").items()) {
    // The day objects differ in their members: "after" is absent on holidays and "rest" on
    // 2024-09-16, so this relies on the getters accepting an absent member. The "target" member is
    // not kept.
    out.specialDays.push_back({.holiday = d.get_bool("holiday"),
                               .name = d.get_string("name"),
                               .wage = d.get_int("wage"),
                               .after = d.get_bool("after"),
                               .date = d.get_string("date"),
                               .rest = d.get_int("rest")});
  }
  return out;
}

}  // namespace game
