// The autoplay bot end to end: the game's executable, given a level and a seed, plays the mission by
// touch and reports it on one JSON line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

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
  EXPECT_TRUE(line.at("shots_fired").get<int>() >= kills || line.at("air_strikes_used").get<int>() > 0)
      << "every kill took a shot through the fire button, or the jet the bot called in: " << r.out;
  EXPECT_LT(line.at("frames").get<int>(), frame_limit);
  EXPECT_GT(line.at("game_seconds").get<double>(), 0.0);
}

// A profile as a player who has come this far holds it: the coins of earlier missions bought five medic
// kits and an armour (kind 0) that is chosen for the next mission.
std::string stocked_profile(int level) {
  const std::string path = testing::TempDir() + "vantorix-stocked-" + std::to_string(level) + ".db";
  std::remove(path.c_str());
  const run_result r = test_support::run_command(
      "printf 'pref set medic_pack_count 5\\npref set shield_0 1\\npref set armour_selected 0\\n' | " +
      std::string(VX_VANTORIX_EXE) + " --script - --profile " + path + " >/dev/null 2>&1");
  EXPECT_EQ(r.exit_code, 0) << "the profile could not be stocked";
  return path;
}

// Levels with humvees and helicopters give one rocket per vehicle: the bot takes up the weapon station for
// them, and only a rocket apiece wins the mission (16: a humvee and a helicopter; 23 is timed). Soldiers
// fire back, so the bot plays with what a player reaching these levels would carry.
TEST(autoplay, the_bot_wins_vehicle_levels_with_a_rocket_per_vehicle) {
  struct vehicle_level {
    int level;
    int vehicles;
  };
  for (const vehicle_level& c : {vehicle_level{16, 2}, vehicle_level{13, 1}, vehicle_level{18, 2}, vehicle_level{21, 2},
                                 vehicle_level{23, 2}, vehicle_level{27, 4}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    constexpr int frame_limit = 60 * 240;
    const std::string profile = stocked_profile(c.level);
    const run_result r = run_vantorix("--headless --autoplay --seed 3 --profile " + profile + " --frames " +
                                      std::to_string(frame_limit) + " --level " + std::to_string(c.level));
    std::remove(profile.c_str());
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const nlohmann::json line = nlohmann::json::parse(r.out);
    EXPECT_EQ(line.at("result"), "won") << r.out;
    EXPECT_EQ(line.at("vehicles_destroyed"), c.vehicles) << r.out;
    EXPECT_EQ(line.at("rockets_used"), c.vehicles) << r.out;
    EXPECT_GT(line.at("health").get<int>(), 0);
  }
}

TEST(autoplay, a_frame_limit_too_short_leaves_the_mission_unfinished) {
  const run_result r = run_vantorix("--headless --level 1 --autoplay --seed 3 --profile :memory: --frames 5");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const nlohmann::json line = nlohmann::json::parse(r.out);
  EXPECT_EQ(line.at("result"), "unfinished");
  EXPECT_EQ(line.at("frames"), 5);
  EXPECT_EQ(line.at("shots_fired"), 0) << "still in the opening pan";
}

// The bot goes on through the success panel's Next, as a player does: one line per level, the coins adding up.
TEST(autoplay, a_range_of_levels_is_played_in_a_row_through_the_next_button) {
  const run_result r = run_vantorix("--headless --levels 1-2 --seed 3 --profile :memory:");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  std::vector<nlohmann::json> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u) << r.out;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(lines[i].at("level"), i + 1);
    EXPECT_EQ(lines[i].at("result"), "won") << lines[i];
    EXPECT_GT(lines[i].at("reward").get<int>(), 0);
  }
  EXPECT_EQ(lines[1].at("total_coins").get<int>(), lines[0].at("reward").get<int>() + lines[1].at("reward").get<int>());
  EXPECT_GT(lines[1].at("levels_unlocked").get<int>(), lines[0].at("levels_unlocked").get<int>());
}

TEST(autoplay, a_range_of_levels_must_read_a_to_b) {
  for (const char* range : {"2-1", "0-3", "3", "a-b", "1-"}) {
    const run_result r = run_vantorix(std::string("--headless --profile :memory: --levels ") + range);
    EXPECT_EQ(r.exit_code, 2) << range;
    EXPECT_TRUE(r.out.empty()) << range;
  }
}

// --stats splits memory as the kernel accounts it: private pages and mapped file pages, neither of which can
// exceed what was resident at the peak.
TEST(autoplay, stats_report_private_and_mapped_memory_apart) {
  const run_result r =
      test_support::run_vantorix("--headless --level 1 --frames 120 --stats --profile :memory: 2>&1 >/dev/null");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const size_t at = r.out.find("vantorix stats: ");
  ASSERT_NE(at, std::string::npos) << r.out;
  const nlohmann::json stats = nlohmann::json::parse(r.out.substr(at + 16, r.out.find('\n', at) - at - 16));
  const double rss = stats.at("peak_rss_mb"), own = stats.at("peak_private_mb"), mapped = stats.at("peak_mapped_mb");
  EXPECT_GT(own, 1.0) << stats;
  EXPECT_GT(mapped, 1.0) << stats;
  EXPECT_LE(own, rss + 0.5) << stats;
  EXPECT_LE(mapped, rss + 0.5) << stats;
}

TEST(autoplay, asks_for_a_level) {
  const run_result r = run_vantorix("--headless --autoplay --profile :memory:");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
