// JSON reading: a location reply, fallbacks for missing keys and wrong kinds, arrays, and parse errors.
#include "engine/platform/json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(json, reads_a_location_reply) {
  // Starts out non-empty to show that a successful parse clears the text left by an earlier
  // failure.
  std::string error = "stale";
  auto v = parse_json(R"({"status":"success","country":"China","city":"Beijing","timezone":"Asia/Shanghai"})", error);
  ASSERT_TRUE(v) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(v->get_string("status"), "success");
  EXPECT_EQ(v->get_string("city"), "Beijing");
  EXPECT_EQ(v->get_string("timezone"), "Asia/Shanghai");
  // Keys come back sorted by name, not in the order of the text, where status is first.
  EXPECT_THAT(v->keys(), ElementsAre("city", "country", "status", "timezone"));
}

TEST(json, missing_keys_and_wrong_kinds_give_the_fallback) {
  std::string error;
  auto v = parse_json(R"({"code":0,"big":4294967296,"rate":2.5,"ok":true,"name":"深圳市","none":null,
                          "data":{"city":"成都市","server_time":1712345678}})",
                      error);
  ASSERT_TRUE(v) << error;
  EXPECT_EQ(v->get_int("code", -1), 0);
  // 4294967296 is 2 to the power of 32. The value must give the fallback and not be cut down to 0,
  // while get_int64 below reads it in full.
  EXPECT_EQ(v->get_int("big", -1), -1) << "does not fit an int";
  EXPECT_EQ(v->get_int64("big"), 4294967296);
  EXPECT_EQ(v->get_int("rate", -1), -1) << "a real is not a whole number";
  EXPECT_DOUBLE_EQ(v->get_float("rate"), 2.5);
  // A whole number does count as a float, so the stored 0 is returned and not the fallback 9. The
  // reverse, reading 2.5 as an int, is refused above.
  EXPECT_DOUBLE_EQ(v->get_float("code", 9), 0.0);
  EXPECT_TRUE(v->get_bool("ok"));
  EXPECT_TRUE(v->get_bool("code", true)) << "0 is not false";
  EXPECT_EQ(v->get_string("name"), "深圳市");
  EXPECT_EQ(v->get_string("code", "fallback"), "fallback");
  EXPECT_EQ(v->get_string("absent", "fallback"), "fallback");
  // A key whose value is null is present, while an absent key is not; at() gives a null value in
  // both cases.
  EXPECT_TRUE(v->has("none"));
  EXPECT_TRUE(v->at("none").is_null());
  EXPECT_FALSE(v->has("absent"));
  EXPECT_EQ(v->at("data").get_string("city"), "成都市");
  EXPECT_EQ(v->at("data").get_int("server_time"), 1712345678);
  // A missing key gives a null value that can be asked again, so a chain of lookups needs no check
  // at each level and ends in the fallback.
  EXPECT_EQ(v->at("absent").at("deeper").get_string("x", "safe"), "safe");
  // The size_t picks the index overload; a plain 0 could also be taken as a null key pointer.
  EXPECT_EQ(v->at(size_t{0}).type(), json_value::kind::null) << "an object is not an array";
}

TEST(json, arrays_are_read_by_index_and_values_outlive_their_parse) {
  // Declared outside the block so that it outlives the parsed document, the array and the error
  // string, and must still be readable after them.
  json_value day;
  {
    std::string error;
    auto v = parse_json(
        R"({"specialDays":[{"holiday":true,"date":"2024-01-01"},{"holiday":false,"date":"2024-02-04"}]})", error);
    ASSERT_TRUE(v) << error;
    const json_value days = v->at("specialDays");
    ASSERT_TRUE(days.is_array());
    EXPECT_EQ(days.size(), 2u);
    // The array has indexes 0 and 1. One past the end gives a null value, not an error.
    EXPECT_TRUE(days.at(size_t{2}).is_null());
    EXPECT_EQ(days.items().size(), 2u);
    day = days.at(size_t{1});
  }
  EXPECT_EQ(day.get_string("date"), "2024-02-04");
  // The fallback is the opposite of the stored value, so false can only have come from the
  // document.
  EXPECT_FALSE(day.get_bool("holiday", true));
}

TEST(json, malformed_text_is_an_error_naming_the_place) {
  // In order: empty text, an unclosed object, a trailing comma, single quotes, text after the
  // value and a byte that is not valid UTF-8.
  for (const char* text : {"", "{", R"({"city":"Beijing",})", "{'city':1}", "[1,2]x", "\"\xff\""}) {
    std::string error;
    EXPECT_FALSE(parse_json(text, error)) << text;
    EXPECT_THAT(error, HasSubstr("parse error")) << text;
    // The JSON library's own exception prefix must not show up in the message the caller gets.
    EXPECT_THAT(error, ::testing::Not(HasSubstr("[json.exception"))) << text;
  }
}

}  // namespace
}  // namespace vx
