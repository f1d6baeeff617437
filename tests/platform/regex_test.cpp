// Regular expressions: matches, groups, all matches of the calendar pattern, replacement and bad patterns.
#include "engine/platform/regex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(regex, match_needs_the_whole_text_and_search_any_part) {
  // The old text shows that a successful call clears the error.
  std::string error = "stale";
  std::vector<std::string> groups;
  EXPECT_TRUE(regex_match("2024-05-01", R"((\d{4})-(\d{2})-(\d{2}))", error, &groups));
  EXPECT_EQ(error, "");
  // The whole match comes first, then the groups in the order of their opening parentheses.
  EXPECT_THAT(groups, ElementsAre("2024-05-01", "2024", "05", "01"));
  // The leading "on " is enough to fail a whole-text match; the search below accepts the same
  // text.
  EXPECT_FALSE(regex_match("on 2024-05-01", R"(\d{4}-\d{2}-\d{2})", error));
  EXPECT_TRUE(regex_search("on 2024-05-01", R"(\d{4}-(\d{2}))", error, &groups));
  EXPECT_THAT(groups, ElementsAre("2024-05", "05"));
  EXPECT_EQ(error, "");
}

TEST(regex, finds_every_day_object_of_a_calendar_text) {
  const std::string text = R"({"code":0,"holiday":{"01-01":{"holiday":true,"name":"a","date":"2024-01-01"},)"
                           R"("02-04":{"holiday":false,"name":"b","date":"2024-02-04","target":"c"}}})";
  std::string error;
  std::vector<std::string> found;
  // `[^}]*` stops at the first closing brace, so each day is a match of its own. The outer object
  // is skipped because its brace is followed by "code". The optional comma is taken with the first
  // day; the last has none.
  ASSERT_TRUE(regex_find_all(text, R"(\{"holiday"[^}]*\},?)", found, error)) << error;
  EXPECT_THAT(found, ElementsAre(R"({"holiday":true,"name":"a","date":"2024-01-01"},)",
                                 R"({"holiday":false,"name":"b","date":"2024-02-04","target":"c"})"));
}

TEST(regex, replaces_every_match) {
  std::string error, out;
  // `$&` stands for the whole match, so "1" becomes "<1>".
  ASSERT_TRUE(regex_replace("a1b22c", R"(\d+)", "<$&>", out, error));
  EXPECT_EQ(out, "a<1>b<22>c");
}

TEST(regex, a_bad_pattern_is_an_error_not_an_exception) {
  // An unclosed group, an unclosed set, a reversed count and a repeat with nothing before it.
  for (const char* pattern : {"(", "[a-", "a{2,1}", "*"}) {
    std::string error, out = "untouched";
    // On failure the two outputs differ: the list of matches is emptied, while the replacement
    // text keeps its old value.
    std::vector<std::string> found = {"stale"};
    EXPECT_FALSE(regex_match("x", pattern, error)) << pattern;
    EXPECT_THAT(error, HasSubstr("bad regular expression")) << pattern;
    EXPECT_FALSE(regex_search("x", pattern, error)) << pattern;
    EXPECT_FALSE(regex_find_all("x", pattern, found, error)) << pattern;
    EXPECT_THAT(found, IsEmpty());
    EXPECT_FALSE(regex_replace("x", pattern, "y", out, error)) << pattern;
    EXPECT_EQ(out, "untouched");
  }
}

}  // namespace
}  // namespace vx
