// time_controller: the countdown of a timed level on game time, and its absence on other levels.
#include "game/mission/time_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/mission/InGameGUI.h"
#include "mission_fixture.h"

namespace mission_test {
namespace {

/// Frames of a quarter second keep game time exact.
constexpr float quarter = 0.25f;

class countdown : public mission_world {
 protected:
  // Sets the level's flag and limit before the clock exists and steps no frame itself, so each
  // test counts frames from its own first step.
  void build(bool timed, float limit) {
    begin_scene();
    gui = &add_hud(false);
    game::array_start_pos& level = add_level(1);
    level.is_prisonor_level = timed;
    level.total_time = limit;
    clock = &world.create_object("countdown").add_component<game::time_controller>();
    end_scene();
  }

  // Both pointers are borrowed from objects in the world and stay null until build() has run.
  game::InGameGUI* gui = nullptr;
  game::time_controller* clock = nullptr;
};

TEST_F(countdown, hands_the_hud_89_s_first_then_one_second_less_each_second_and_stops_while_paused) {
  build(true, 90);
  world.step_frames(4, quarter);  // started at 0.25 s; 89.25 s left
  EXPECT_EQ(gui->time_remain, 0.0f) << "nothing handed over before 89 s are left";
  world.step(quarter);
  EXPECT_FLOAT_EQ(gui->time_remain, 89.0f);
  world.step_frames(3, quarter);
  EXPECT_FLOAT_EQ(gui->time_remain, 89.0f) << "about once a second";

  world.set_time_scale(0);
  world.step_frames(40, quarter);  // ten seconds of pause
  EXPECT_FLOAT_EQ(gui->time_remain, 89.0f);
  // The clock's own value keeps falling between handovers: 89 less three quarter seconds is 88.25,
  // so one more frame after the pause reaches 88.
  EXPECT_FLOAT_EQ(clock->total_time, 88.25f);
  world.set_time_scale(1);
  world.step(quarter);
  EXPECT_FLOAT_EQ(gui->time_remain, 88.0f) << "the pause used up no time";

  // 356 frames take 89 s off 88 and land exactly on -1, which does not yet end the game; the next
  // frame, at -1.25, does.
  world.step_frames(4 * 89, quarter);
  EXPECT_FLOAT_EQ(gui->time_remain, -1.0f);
  EXPECT_FALSE(clock->is_game_ended);
  world.step(quarter);
  EXPECT_TRUE(clock->is_game_ended) << "ends once more than a second past zero";
}

TEST_F(countdown, is_switched_off_on_a_level_that_is_not_timed) {
  build(false, 45);
  // In 2.5 s a running clock would have handed over 44 and then 43.
  world.step_frames(10, quarter);
  EXPECT_FALSE(clock->object().active_self());
  EXPECT_FLOAT_EQ(gui->time_remain, 45.0f) << "the HUD shows the level's limit instead";
}

}  // namespace
}  // namespace mission_test
