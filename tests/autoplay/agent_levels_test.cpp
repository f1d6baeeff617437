// The bot wins one level of each agent kind through the game's executable with a fixed seed: it holds
// fire until the car has stopped, identifies the high-value target before the first shot where his death
// wins, and stops the runner of an escape.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_command.h"

namespace {

struct agent_level {
  int level;
  const char* kind;
  /// Where the target's death wins, the one kill is the target: nobody else was shot first.
  bool only_the_target_dies;
};

class agent_level_by_the_bot : public testing::TestWithParam<agent_level> {};

TEST_P(agent_level_by_the_bot, is_won) {
  const agent_level& l = GetParam();
  SCOPED_TRACE("level " + std::to_string(l.level) + " (" + l.kind + ")");
  const test_support::command_result r = test_support::run_vantorix(
      "--headless --autoplay --seed 1 --profile :memory: --frames 18000 --level " + std::to_string(l.level));
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const nlohmann::json line = nlohmann::json::parse(r.out);
  EXPECT_EQ(line.at("result"), "won") << r.out;
  if (l.only_the_target_dies) {
    EXPECT_EQ(line.at("kills"), 1) << r.out;
  }
}

INSTANTIATE_TEST_SUITE_P(kinds, agent_level_by_the_bot,
                         testing::Values(agent_level{11, "plain", false}, agent_level{9, "agent", false},
                                         agent_level{14, "multiple-agent", true}, agent_level{7, "escape", false}));

}  // namespace
