// The autoplay bot end to end: the game's executable, given a level and a seed, plays the mission by
// touch and reports it on one JSON line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_command.h"

namespace {

using run_result = test_support::command_result;

// Runs the executable with `args`, keeping what it prints on standard output.
run_result run_vantorix(const std::string& args) { return test_support::run_vantorix(args + " 2>/dev/null"); }

TEST(autoplay, the_bot_wins_level_1_by_touch_within_the_frame_limit) {
  constexpr int frame_limit = 60 * 90;
  const run_result r = run_vantorix("--headless --level 1 --autoplay --seed 3 --profile :memory: --frames " +
                                    std::to_string(frame_limit));
  ASSERT_EQ(r.exit_code, 0) << r.out;
  ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line: " << r.out;
  const nlohmann::json line = nlohmann::json::parse(r.out);
  EXPECT_EQ(line.at("level"), 1);
  EXPECT_EQ(line.at("result"), "won") << r.out;
  const int kills = line.at("kills");
  EXPECT_EQ(kills, 5) << "level 1 sends five soldiers";
  EXPECT_LE(line.at("head_shots").get<int>(), kills);
  EXPECT_GE(line.at("shots_fired").get<int>(), kills) << "every kill took a shot through the fire button";
  EXPECT_LT(line.at("frames").get<int>(), frame_limit);
  EXPECT_GT(line.at("game_seconds").get<double>(), 0.0);
}

TEST(autoplay, a_frame_limit_too_short_leaves_the_mission_unfinished) {
  const run_result r = run_vantorix("--headless --level 1 --autoplay --seed 3 --profile :memory: --frames 5");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const nlohmann::json line = nlohmann::json::parse(r.out);
  EXPECT_EQ(line.at("result"), "unfinished");
  EXPECT_EQ(line.at("frames"), 5);
  EXPECT_EQ(line.at("shots_fired"), 0) << "still in the opening pan";
}

TEST(autoplay, asks_for_a_level) {
  const run_result r = run_vantorix("--headless --autoplay --profile :memory:");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
