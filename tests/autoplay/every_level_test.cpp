// Every level can be won. The bot plays all 90 through the game's executable with a fixed seed, each entered
// through the menu as a player enters it (mission, level button, the weapon panel, the store's Play), carrying
// what a player reaching that level has bought with the coins of the levels before it. Every level is won
// and logs no error; the table of how each went is printed, and a level that is not won names why.
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_command.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

/// Five minutes of play per level, as the bot has by default.
constexpr int frame_limit = 60 * 300;

struct level_row {
  int level = 0;
  std::string kind;
  int time_limit = 0;
};

// The level table the game's levels are built from.
std::vector<level_row> level_table() {
  std::ifstream in(std::string(VX_SOURCE_DIR) + "/content/levels/levels.tsv");
  std::vector<level_row> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    level_row r;
    std::string map;
    int waves = 0, wave_max = 0, humvees = 0, helis = 0;
    if (fields >> r.level >> map >> r.kind >> waves >> wave_max >> humvees >> helis >> r.time_limit) rows.push_back(r);
  }
  return rows;
}

/// The rifle a player takes into a level, its upgrade levels, and the supplies he carries.
struct player_kit {
  int weapon = 1;
  int clipsize = 2, zoom = 1, damage = 1;
  int medic_kits = 2, air_strikes = 2;
  bool armour = false;
};

// What a player carries into `level`. The first mission's levels pay about 6,000 coins in all and the
// second's about 12,000 (65 to 670 a level), so: the first ten levels are played as a fresh install has it;
// from level 11 the first rifle is upgraded to its top (740 coins); the second mission is played with the
// VIPER X at its top (2,310) and the third with the STORM SR at its top (4,780). A level pays more than an
// armour (150) and a pack of kits (80 for ten) cost, so from level 11 on every level starts with an armour,
// five kits and five air strikes.
player_kit kit_for(int level) {
  if (level <= 10) return {};
  if (level <= 30) return {1, 5, 4, 4, 5, 5, true};
  if (level <= 60) return {3, 7, 5, 5, 5, 5, true};
  return {5, 4, 5, 5, 5, 5, true};
}

// The console script that stocks the profile with `kit`, enters `level` through the menu and lets the bot
// play it to the end.
std::string script_for(int level, const player_kit& kit) {
  const std::string w = std::to_string(kit.weapon);
  std::string s = "pref set levels_unlocked " + std::to_string(level) + "\n";
  if (level > 1) s += "pref set tut 5\n";  // the first level taught the controls
  s += "pref set medic_pack_count " + std::to_string(kit.medic_kits) + "\n";
  s += "pref set air_strike_count " + std::to_string(kit.air_strikes) + "\n";
  s += "pref set weapons_unlocked_" + w + " 1\npref set weapon_sel_1 " + w + "\n";
  s += "pref set weapon_" + w + "_clipsize " + std::to_string(kit.clipsize) + "\n";
  s += "pref set weapon_" + w + "_zoom " + std::to_string(kit.zoom) + "\n";
  s += "pref set weapon_" + w + "_damage " + std::to_string(kit.damage) + "\n";
  if (kit.armour) s += "pref set shield_0 1\npref set armour_selected 0\n";
  s += "scene main_menu\nstep 2\ntap /menu/main_menu_panel/play_button\n";
  s += "tap /menu/mission_selection_panel/mission_" + std::to_string((level - 1) / 30 + 1) + "/unlocked\n";
  s += "tap /menu/level_selection_panel/level_" + std::to_string((level - 1) % 30 + 1) + "/open\n";
  s += "tap /menu/Weapon_Selection/next_button\ntap /menu/store_panel/play_button\nstep 60\n";
  s += "play " + std::to_string(frame_limit) + "\nstate\nquit\n";
  return s;
}

/// How one level went: the bot's outcome, the run's error count and any console answer that was not ok.
struct level_run {
  level_row row;
  json outcome;
  int errors_logged = -1;
  std::string failed_answers;
};

level_run play_level(const level_row& row, const fs::path& dir) {
  level_run run{row, json::object(), -1, ""};
  const fs::path script = dir / ("level_" + std::to_string(row.level) + ".txt");
  const fs::path profile = dir / ("level_" + std::to_string(row.level) + ".db");
  std::ofstream(script, std::ios::binary) << script_for(row.level, kit_for(row.level));
  const test_support::command_result r = test_support::run_vantorix("--seed 1 --profile " + profile.string() +
                                                                    " --script " + script.string() + " 2>/dev/null");
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    const json answer = json::parse(line, nullptr, false);
    if (answer.is_discarded() || answer.value("ok", false) != true) {
      run.failed_answers += line + "\n";
    } else if (answer.contains("result")) {
      run.outcome = answer;
    } else if (answer.contains("errors")) {
      run.errors_logged = answer["errors"];
    }
  }
  return run;
}

// Why a level that was not won was lost, in the player's words.
std::string why_not_won(const level_run& run) {
  if (!run.failed_answers.empty()) return "the script failed: " + run.failed_answers;
  const json& o = run.outcome;
  if (!o.contains("result")) return "the bot never played";
  if (o["result"] == "unfinished") return "still going after " + std::to_string(frame_limit / 60) + " s";
  if (o["health"].get<int>() <= 0) return "the player was killed";
  if (run.row.time_limit > 0) return "the time ran out";
  if (run.row.kind == "escape" || run.row.kind == "agent" || run.row.kind == "multiple-agent")
    return "the target got away, or the wrong man was shot";
  return "lost with health left";
}

// The cores this process may run on (fewer than the machine's when it is pinned).
unsigned usable_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
}

// Plays `rows` side by side, as many at once as there are cores to run them.
std::vector<level_run> play_levels(const std::vector<level_row>& rows, const fs::path& dir) {
  std::vector<level_run> runs(rows.size());
  std::atomic<size_t> next{0};
  const unsigned workers = std::min<unsigned>(usable_cores(), static_cast<unsigned>(rows.size()));
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < workers; ++i)
    pool.emplace_back([&] {
      for (size_t n = next++; n < rows.size(); n = next++) runs[n] = play_level(rows[n], dir);
    });
  for (std::thread& t : pool) t.join();
  return runs;
}

std::string table_of(const std::vector<level_run>& runs) {
  std::string out = "level kind            result  kills shots  time  health  lost  kits strikes\n";
  char line[160];
  for (const level_run& r : runs) {
    const json& o = r.outcome;
    std::snprintf(line, sizeof line, "%5d %-15s %-7s %5d %5d %5.0f %7d %5d %5d %7d\n", r.row.level, r.row.kind.c_str(),
                  o.value("result", std::string("-")).c_str(), o.value("kills", 0), o.value("shots_fired", 0),
                  o.value("game_seconds", 0.0), o.value("health", 0), o.value("health_lost", 0),
                  o.value("medic_kits_used", 0), o.value("air_strikes_used", 0));
    out += line;
  }
  return out;
}

/// The levels are played in blocks of ten, so each block stays well inside a test's time on two cores.
constexpr int block_size = 10;

class every_level : public testing::TestWithParam<int> {};

TEST_P(every_level, is_won_by_the_bot_with_what_a_player_has_bought_by_then) {
  const int first = GetParam() * block_size + 1, last = first + block_size - 1;
  std::vector<level_row> rows;
  for (const level_row& row : level_table())
    if (row.level >= first && row.level <= last) rows.push_back(row);
  ASSERT_EQ(rows.size(), static_cast<size_t>(block_size));
  const fs::path dir =
      fs::temp_directory_path() / ("vx_every_level_" + std::to_string(first) + "_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::vector<level_run> runs = play_levels(rows, dir);
  fs::remove_all(dir);

  std::printf("levels %d to %d, seed 1:\n%s", first, last, table_of(runs).c_str());
  int kills = 0, shots = 0, lost = 0, kits = 0, strikes = 0;
  for (const level_run& r : runs) {
    kills += r.outcome.value("kills", 0);
    shots += r.outcome.value("shots_fired", 0);
    lost += r.outcome.value("health_lost", 0);
    kits += r.outcome.value("medic_kits_used", 0);
    strikes += r.outcome.value("air_strikes_used", 0);
  }
  std::printf(
      "levels %d to %d: %d kills, %d shots (%.2f a kill), %d air strikes, %d medic kits, %.1f health lost "
      "a level\n",
      first, last, kills, shots, kills ? static_cast<double>(shots) / kills : 0.0, strikes, kits,
      static_cast<double>(lost) / static_cast<double>(runs.size()));

  for (const level_run& r : runs) {
    SCOPED_TRACE("level " + std::to_string(r.row.level) + " (" + r.row.kind + ")");
    EXPECT_EQ(r.outcome.value("result", std::string()), "won") << why_not_won(r) << "\n" << r.outcome.dump();
    EXPECT_EQ(r.errors_logged, 0) << "an error was logged";
  }
}

INSTANTIATE_TEST_SUITE_P(blocks, every_level, testing::Range(0, 90 / block_size),
                         [](const testing::TestParamInfo<int>& p) {
                           return "levels_" + std::to_string(p.param * block_size + 1) + "_to_" +
                                  std::to_string((p.param + 1) * block_size);
                         });

}  // namespace
