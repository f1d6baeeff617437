// GameManager: the win test (waves, living soldiers, vehicle quotas, the agent), the escape mission's
// agent request, and the end signalling that turns every win or loss into one "game_is_ended".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/profile/vocabulary.h"
#include "mission_fixture.h"

namespace mission_test {
namespace {

using game::GameManager;
using game::InGameGUI;
namespace tags = game::tags;
namespace msg = game::msg;

/// A mission whose level has 2 humvees and 2 helicopters; the spawner only supplies the tables.
class game_manager_mission : public mission_world {
 protected:
  // Leaves a mission that has already run its first frame. That frame resets the static counters,
  // so a test must set kills, waves and vehicle counts after calling this, or its values are lost.
  void build(bool simple, bool escape = false) {
    GameManager::level_no = 1;
    begin_scene();
    gui = &add_hud();
    // The probes on the HUD, the voice listener and the level object put the messages they receive
    // into the one event list that the tests query.
    gui->object().add_component<message_probe>();
    add_listener(tags::interactive_sound, "voice");
    game::array_start_pos& level = add_level(1);
    level.is_simple_level = simple;
    level.is_escape_mission = escape;
    level.object().add_component<message_probe>();
    game::enemy_spawner& tables = add_spawner();
    // Indexed by level number; entry 0 is a filler, so level 1 reads 2 for both vehicle kinds.
    tables.number_of_helis = {0, 2};
    tables.number_of_humvees = {0, 2};
    tables.set_enabled(false);
    end_scene();
    // The manager sits on the HUD's own object, which is why messages for it are sent to
    // gui->object().
    manager = gui->object().get_component<GameManager>();
    world.step(frame);
  }

  // The tag alone makes it count as alive; the object needs no soldier behaviour to hold up the
  // win.
  vx::game_object& living_soldier() {
    vx::game_object& s = world.create_object("soldier");
    s.set_tag(tags::enemy_soldier);
    return s;
  }

  InGameGUI* gui = nullptr;
  GameManager* manager = nullptr;
};

TEST_F(game_manager_mission, start_resets_the_mission_counters_and_takes_the_vehicle_quotas) {
  // The counters are static and outlive a scene, so they are made non-zero first; otherwise a
  // missing reset would go unseen.
  GameManager::soldier_killed = 4;
  GameManager::head_shot_count = 2;
  GameManager::heli_destroyed = 1;
  GameManager::humvee_destroyed = 1;
  GameManager::waves_completed = true;
  GameManager::game_end_bool = true;
  build(true);
  EXPECT_EQ(GameManager::soldier_killed + GameManager::head_shot_count + GameManager::heli_destroyed +
                GameManager::humvee_destroyed,
            0);
  EXPECT_FALSE(GameManager::waves_completed);
  EXPECT_FALSE(GameManager::game_end_bool);
  EXPECT_EQ(manager->max_heli, 2);
  EXPECT_EQ(manager->max_humvee, 2);
}

// One field situation and whether it wins. The kill counts are compared with the quotas of 2 and 2
// set in build().
struct win_case {
  const char* name;
  bool waves_done;
  int soldiers_alive;
  int helis_down, humvees_down;
  bool simple_level;
  bool agent_arrived;
  bool won;
};

void PrintTo(const win_case& c, std::ostream* os) { *os << c.name; }

class game_manager_win_test : public game_manager_mission, public testing::WithParamInterface<win_case> {};

TEST_P(game_manager_win_test, wins_only_when_waves_soldiers_vehicles_and_agent_all_allow_it) {
  const win_case& c = GetParam();
  build(c.simple_level);
  // Set after build(), whose first frame would have cleared it again.
  GameManager::waves_completed = c.waves_done;
  for (int i = 0; i < c.soldiers_alive; ++i) living_soldier();
  GameManager::heli_destroyed = c.helis_down;
  GameManager::humvee_destroyed = c.humvees_down;
  InGameGUI::agent_arrive_or_not = c.agent_arrived;

  // Stops one frame short of the manager's look at the field, so the next single step is the one
  // that decides.
  world.step_frames(5, frame);
  EXPECT_FALSE(manager->is_game_end) << "the field is looked at on every 6th frame only";
  world.step(frame);
  EXPECT_EQ(manager->is_game_end, c.won);
  // 30 frames are 0.5 s, enough for the end signal, which is held back for 0.4 s, to reach the
  // HUD.
  world.step_frames(30, frame);

  EXPECT_EQ(gui->is_game_ended, c.won);
  if (c.won) {
    EXPECT_TRUE(gui->game_status);
    EXPECT_EQ(events_named("play_mission_accomplished").size(), 1u);
  } else {
    // A field that does not win must stay silent altogether: neither a voice line nor an end
    // signal.
    EXPECT_TRUE(events().empty());
  }
  EXPECT_FALSE(GameManager::game_end_bool) << "a win by the win test does not set game_end_bool";
}

// Each losing row breaks exactly one condition and meets the others, so a failure names the check
// that went wrong. The last row also shows that a quota is a minimum (3 helicopters down against 2
// still wins) and that a simple level needs no agent.
INSTANTIATE_TEST_SUITE_P(fields, game_manager_win_test,
                         testing::Values(win_case{"all_dead_but_waves_still_coming", false, 0, 2, 2, true, false,
                                                  false},
                                         win_case{"one_soldier_alive", true, 1, 2, 2, true, false, false},
                                         win_case{"one_heli_of_two", true, 0, 1, 2, true, false, false},
                                         win_case{"one_humvee_of_two", true, 0, 2, 1, true, false, false},
                                         win_case{"agent_level_before_the_agent", true, 0, 2, 2, false, false, false},
                                         win_case{"agent_level_after_the_agent", true, 0, 2, 2, false, true, true},
                                         win_case{"simple_level", true, 0, 3, 2, true, false, true}),
                         case_name());

TEST_F(game_manager_mission, escape_mission_requests_the_agent_once_after_the_second_kill_and_wins_after_it) {
  build(false, true);
  // With the vehicle quotas met and no soldier in the scene, only the waves and the agent can hold
  // back the win.
  GameManager::heli_destroyed = 2;
  GameManager::humvee_destroyed = 2;
  GameManager::soldier_killed = 2;
  world.step_frames(12, frame);
  EXPECT_TRUE(events_named("spawn_gentle_man").empty()) << "not before the waves are complete";

  GameManager::waves_completed = true;
  // Lowered from 2 so that the waves can complete without triggering the request; the kill count
  // is now the only thing in the way.
  GameManager::soldier_killed = 1;
  world.step_frames(12, frame);
  EXPECT_TRUE(events_named("spawn_gentle_man").empty()) << "not after one kill";
  EXPECT_FALSE(manager->is_game_end) << "no win while the agent has not arrived";

  GameManager::soldier_killed = 2;
  // One frame is enough. The request does not wait for the look at the field on every 6th frame.
  world.step(frame);
  EXPECT_EQ(events_named("spawn_gentle_man").size(), 1u);
  EXPECT_TRUE(InGameGUI::agent_arrive_or_not) << "the level definition raises the agent flag";
  // More kills over many frames would bring a second request if the manager did not remember
  // having made the first.
  GameManager::soldier_killed = 5;
  world.step_frames(30, frame);
  EXPECT_EQ(events_named("spawn_gentle_man").size(), 1u) << "requested exactly once";
  // The raised agent flag was the last open condition, so the win follows without further help
  // from the test.
  EXPECT_TRUE(manager->is_game_end);
  EXPECT_TRUE(gui->game_status);
}

TEST_F(game_manager_mission, the_first_end_picks_the_voice_line_and_the_last_status_within_0_4_s_is_sent) {
  build(true);
  vx::game_object& hud = gui->object();
  // The first end: it chooses the voice line and starts the wait before the signal.
  world.send_message(hud, msg::player_dead);
  EXPECT_TRUE(manager->is_game_ended());
  EXPECT_FALSE(GameManager::game_end_bool) << "the player's death does not set game_end_bool";
  world.step_frames(12, frame);  // 0.2 s
  world.send_message(hud, msg::game_won_called);
  EXPECT_TRUE(GameManager::game_end_bool);
  // 22 frames, about 0.37 s, have now passed since the death, so the signal is still due.
  world.step_frames(10, frame);
  EXPECT_TRUE(events_named("game_is_ended(won)").empty()) << "the signal waits 0.4 s of game time";
  // This makes 42 frames (0.7 s) since the death and 30 (0.5 s) since the win call, past the 0.4 s
  // counted from either.
  world.step_frames(20, frame);

  std::vector<std::string> heard;
  for (const event& e : events()) heard.push_back(e.what);
  // Two ends give one voice line and one signal: the line belongs to the death, the status to the
  // later win. The whole list is compared, so a repeated or extra message fails too.
  EXPECT_EQ(heard, (std::vector<std::string>{"play_generic_mission_fail", "game_is_ended(won)"}));
  EXPECT_TRUE(gui->is_game_ended);
  EXPECT_TRUE(gui->game_status);
}

TEST_F(game_manager_mission, a_loss_is_sent_as_lost_and_the_end_signal_waits_while_time_stands_still) {
  build(true);
  world.send_message(gui->object(), msg::game_lost_called);
  world.set_time_scale(0);
  // A full second of frames at time scale 0 adds no game time, so the 0.4 s wait makes no
  // progress.
  world.step_frames(60, frame);
  EXPECT_TRUE(events_named("game_is_ended(lost)").empty());
  world.set_time_scale(1);
  world.step_frames(30, frame);
  EXPECT_EQ(events_named("game_is_ended(lost)").size(), 1u);
  EXPECT_EQ(events_named("play_generic_mission_fail").size(), 1u);
  // Unlike the player's death, an explicit loss call does set this flag.
  EXPECT_TRUE(GameManager::game_end_bool);
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

}  // namespace
}  // namespace mission_test
