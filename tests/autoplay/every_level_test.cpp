// The bot plays every level of the three missions through the game's executable with a fixed seed: no level
// logs an error, and every level whose win asks for no vehicle is won against soldiers who move and shoot
// back, and against agents who walk off or run for it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_command.h"

namespace {

/// Five minutes of play per level, as the bot has by default.
constexpr int frame_limit = 60 * 300;

struct level_row {
  int level = 0;
  std::string kind;
  int humvees = 0, helis = 0;
  /// No vehicle stands between the bot and the win: the level has none, or the target's death wins it.
  bool no_vehicle_in_the_way() const { return (humvees == 0 && helis == 0) || kind == "multiple-agent"; }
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
    int waves = 0, wave_max = 0;
    if (fields >> r.level >> map >> r.kind >> waves >> wave_max >> r.humvees >> r.helis) rows.push_back(r);
  }
  return rows;
}

class every_level_by_the_bot : public testing::TestWithParam<int> {};

TEST_P(every_level_by_the_bot, ends_without_an_error_and_wins_where_no_vehicle_stands_in_the_way) {
  const std::vector<level_row> table = level_table();
  ASSERT_EQ(table.size(), 90u);
  const int mission = GetParam();
  for (const level_row& row : table) {
    if ((row.level - 1) / 30 != mission) continue;
    SCOPED_TRACE("level " + std::to_string(row.level) + " (" + row.kind + ")");
    const test_support::command_result r =
        test_support::run_vantorix("--headless --autoplay --seed 1 --profile :memory: --frames " +
                                   std::to_string(frame_limit) + " --level " + std::to_string(row.level));
    EXPECT_EQ(r.exit_code, 0) << "an error was logged: " << r.out;
    const nlohmann::json line = nlohmann::json::parse(r.out);
    if (row.no_vehicle_in_the_way()) {
      EXPECT_EQ(line.at("result"), "won") << r.out;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(missions, every_level_by_the_bot, testing::Values(0, 1, 2));

}  // namespace
