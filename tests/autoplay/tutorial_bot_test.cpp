// The bot on the first level with the tutorial in its way: on a fresh profile, and on one left at any
// step, it does what each instruction asks, finishes the tutorial and still wins.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_command.h"

namespace {

using test_support::run_command;
using test_support::run_vantorix;

/// No stored step: the profile is fresh.
constexpr int fresh = -1;

class tutorial_bot : public testing::TestWithParam<int> {};

TEST_P(tutorial_bot, finishes_the_tutorial_from_where_it_was_left_and_wins_level_1) {
  const int left_at = GetParam();
  const std::string profile =
      testing::TempDir() + "vx_tutorial_bot_" + std::to_string(left_at + 1) + "_" + std::to_string(::getpid()) + ".db";
  std::remove(profile.c_str());
  if (left_at != fresh) {
    const auto stored = run_command("printf 'pref set tut " + std::to_string(left_at) + "\\n' | " +
                                    VX_VANTORIX_EXE + " --script - --profile " + profile + " >/dev/null 2>&1");
    ASSERT_EQ(stored.exit_code, 0);
  }

  const auto played = run_vantorix("--headless --level 1 --autoplay --seed 3 --frames 5400 --profile " + profile +
                                   " 2>/dev/null");
  ASSERT_EQ(played.exit_code, 0) << played.out;
  EXPECT_EQ(nlohmann::json::parse(played.out).at("result"), "won") << played.out;

  const auto after = run_command("printf 'pref get tut\\n' | " + std::string(VX_VANTORIX_EXE) +
                                 " --script - --profile " + profile + " 2>/dev/null");
  EXPECT_EQ(nlohmann::json::parse(after.out).at("value"), 5) << "the tutorial was left unfinished";
  std::remove(profile.c_str());
}

INSTANTIATE_TEST_SUITE_P(left_at, tutorial_bot, testing::Values(fresh, 1, 2, 3, 4),
                         [](const testing::TestParamInfo<int>& p) {
                           return p.param == fresh ? std::string("fresh") : "step_" + std::to_string(p.param);
                         });

}  // namespace
