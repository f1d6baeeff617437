// Every test of every suite starts from the game state a fresh process has, so a static one test set
// (a kill count, a zoom step, a mute flag) cannot leak into the next.
#include <gtest/gtest.h>

#include "game/mission/shared_state.h"

namespace {

class fresh_game_state : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { game::reset_shared_state(); }
};

const bool installed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new fresh_game_state);
  return true;
}();

}  // namespace
