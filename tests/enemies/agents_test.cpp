// Agents and their car: the car lets its passengers out one a frame once it stops and raises the arrival
// flag; an agent walks to his meeting place, talks, walks off, and the high-value target who gets away
// loses the mission, unless it has already ended; an alarm sends them running to the last stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/camera.h"
#include "game/enemies/enemy_damage.h"
#include "game/enemies/gentle_man_walk_run.h"
#include "game/enemies/moving_car_script.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/shared_state.h"
#include "game/weapons/Gun.h"
#include "game/weapons/identity_shower.h"
#include "tests/enemies/soldier_fixture.h"

namespace soldier_tests {
namespace {

using game::GameManager;
using game::gentle_man_walk_run;

// A meeting field: four meeting places and a route whose stop 1 lies 12 units off, and a HUD to lose on.
class agent_field : public soldier_field {
 protected:
  // The flags some tests set, such as Gun::flag_alarmed, are statics that outlive the world, so
  // the shared state is reset before anything is built and again in the destructor.
  agent_field() {
    game::reset_shared_state();
    vx::game_object& hud = world.create_object("hud");
    hud.set_tag(game::tags::ingamegui);
    manager = &hud.add_component<GameManager>();
    std::vector<vx::transform*> meets, stops;
    for (int i = 0; i < 4; ++i) meets.push_back(&point({static_cast<float>(i) * 2, 0, 10}));
    // Stop i lies at (2i, 0, 10 + 12i): stop 0 falls on meeting place 0, and stop 1 at (2, 0, 22)
    // is 12 units straight past meeting place 1. The tests write these points out as numbers, so
    // moving the field means changing them there too.
    for (int i = 0; i < 4; ++i) stops.push_back(&point({static_cast<float>(i) * 2, 0, 10 + 12.0f * static_cast<float>(i)}));
    container(meets).object().set_tag(game::tags::gentle_man_dest_pos);
    container(stops).object().set_tag(game::tags::gentle_man_pos);
  }
  ~agent_field() override { game::reset_shared_state(); }

  // The spawn id goes out right after the figure is made, before the world takes another step,
  // because it selects his places: id 1 meets at (2, 0, 10) and leaves for (2, 0, 22). An id past
  // the four meeting places leaves him standing.
  vx::game_object& agent(const char* figure, vx::vec3 at, int spawn_id) {
    vx::game_object& a = vx::instantiate(world, vx::assets().get<vx::prefab>(figure), at, vx::quat::identity());
    world.send_message(a, game::msg::my_spawn_is_gentleman_is, spawn_id);
    return a;
  }

  bool lost() const { return manager->is_game_ended_or_not && !manager->is_game_status; }

  GameManager* manager = nullptr;
};

TEST_F(agent_field, an_agent_meets_talks_and_walks_off_and_only_the_target_getting_away_loses) {
  struct row {
    const char* figure;
    bool loses;
  };
  for (row r : {row{"enemies/agent_high", true}, row{"enemies/agent", false}}) {
    SCOPED_TRACE(r.figure);
    // The first row ends in a loss. Left set, is_game_ended_or_not would make lost() true from the
    // outset and fail the check during the second man's talk.
    manager->is_game_ended_or_not = manager->game_end_called = false;
    vx::game_object& man = agent(r.figure, {2, 0, 0}, 1);
    const vx::vec3 meeting{2, 0, 10}, walk_off{2, 0, 22};
    ASSERT_TRUE(step_until([&] { return in(man, "talk"); }, 10)) << "he talks at his meeting place";
    EXPECT_LT((man.transform().position() - meeting).length(), 0.3f);
    EXPECT_FALSE(lost());
    ASSERT_TRUE(step_until([&] { return (man.transform().position() - meeting).length() > 1; }, 10))
        << "and walks on once the talk is over";
    ASSERT_TRUE(step_until([&] { return (man.transform().position() - walk_off).length() < 0.2f; }, 10));
    // Coming within 0.2 of the stop need not be the frame in which the walker itself notes his
    // arrival, so a few frames pass before the mission is checked.
    world.step_frames(6, frame);
    EXPECT_EQ(lost(), r.loses);
    world.step_frames(120, frame);
    EXPECT_LT((man.transform().position() - walk_off).length(), 0.2f) << "the end of his route is where he stays";
    world.destroy(man);
    world.step(frame);
  }
}

TEST_F(agent_field, the_target_getting_away_after_the_mission_ended_changes_nothing) {
  vx::game_object& man = agent("enemies/agent_high", {2, 0, 9}, 1);
  world.step(frame);
  // The win has to come before he reaches his stop: his escape then meets a mission that has
  // already ended, and a loss overwriting it would show as is_game_status turned false.
  manager->game_won_called();
  world.send_message(man, game::msg::start_action);
  ASSERT_TRUE(step_until([&] { return man.get_component<gentle_man_walk_run>()->walk_or_run == false; }, 20));
  EXPECT_TRUE(manager->is_game_status) << "the win stands";
}

// Id 0 would by itself take him to meeting place 0 and stop 0, both at x = 0. The alarm's target
// at x = 2 therefore cannot be his own; it is stop 1, which makes points_to_go 2 although the
// route has four stops.
TEST_F(agent_field, an_alarmed_agent_runs_straight_to_the_last_stop) {
  vx::game_object& man = agent("enemies/agent", {0, 0, 0}, 0);
  world.step_frames(10, frame);
  game::Gun::flag_alarmed = true;
  world.step(frame);
  auto& walker = *man.get_component<gentle_man_walk_run>();
  EXPECT_EQ(walker.speed, 2);
  ASSERT_TRUE(walker.dest_pos);
  EXPECT_EQ(walker.dest_pos->position(), (vx::vec3{2, 0, 22})) << "stop points_to_go - 1 of the route";
  ASSERT_TRUE(step_until([&] { return in(man, "run"); }, 1)) << "running, not walking";
  ASSERT_TRUE(step_until([&] { return !walker.walk_or_run; }, 15));
  EXPECT_LT((man.transform().position() - vx::vec3{2, 0, 22}).length(), 0.2f) << "without stopping to talk";
}

TEST_F(agent_field, the_runner_of_an_escape_runs_from_the_start_and_loses_the_mission_at_his_stop) {
  vx::game_object& man = agent("enemies/agent_runner", {0, 0, -10}, 0);
  world.step(frame);
  const float speed = man.get_component<gentle_man_walk_run>()->speed;
  EXPECT_TRUE(speed >= 1 && speed <= 2) << speed;
  // Stop 0 and meeting place 0 are the same point, so his position alone would not tell an escape
  // from an arrival at a meeting; the lost mission does.
  ASSERT_TRUE(step_until([&] { return lost(); }, 25)) << "he gets to stop 0 and away";
  EXPECT_LT((man.transform().position() - vx::vec3{0, 0, 10}).length(), 0.3f);
}

TEST_F(agent_field, a_dead_agent_goes_nowhere) {
  vx::game_object& man = agent("enemies/agent_high", {2, 0, 0}, 1);
  world.step(frame);
  world.send_message(man, game::msg::damage_is, 100.0f);
  // Taken straight after the fatal message, before another step, and compared exactly, so a single
  // frame of walking on would show. He is the figure whose escape loses the mission, so a dead man
  // reaching his stop would show there too.
  const vx::vec3 fell = man.transform().position();
  world.step_frames(120, frame);
  EXPECT_EQ(man.transform().position(), fell);
  EXPECT_FALSE(lost());
}

TEST_F(agent_field, holding_the_raised_scope_on_a_man_identifies_him_and_looking_away_starts_over) {
  vx::game_object& eye = world.create_object("eye");
  eye.set_tag(vx::name("MainCamera"));
  eye.add_component<vx::camera>();
  eye.transform().set_position({0, 1.4f, -20});
  vx::game_object& man = agent("enemies/agent_high", {0, 0, 0}, 9);  // no meeting place: he stands
  auto& id = *man.get_component<game::identity_shower>();
  auto look = [&](bool at_him) {
    // Unturned, the camera looks along +z at the man 20 units away; turned by 30 degrees, its line
    // of sight passes about 10 units from him (20 * sin 30).
    eye.transform().set_rotation(vx::quat::euler(0, at_him ? 0.0f : 30.0f, 0));
  };
  struct step {
    const char* what;
    bool scope_up, at_him;
    float seconds;
    bool marked;
  };
  // The steps run in order on one man, so the timer carries over from row to row. One second is
  // too short and 1.6 seconds (1 + 0.6) is enough; were the timer not cleared by the look away,
  // the two separate seconds would add up to 2 and mark him in the fourth row.
  for (const step& s : {step{"the scope down does nothing", false, true, 2, false},
                        step{"a second on him", true, true, 1, false},
                        step{"a look away", true, false, 0.5f, false},
                        step{"back on him for a second: the timer started over", true, true, 1, false},
                        step{"and half a second more", true, true, 0.6f, true}}) {
    SCOPED_TRACE(s.what);
    game::Gun::Zooming = s.scope_up;
    look(s.at_him);
    world.step_frames(static_cast<int>(s.seconds / frame), frame);
    EXPECT_EQ(id.bool_for_high, s.marked);
  }
  EXPECT_FALSE(id.bool_for_low);
  EXPECT_TRUE(id.tex_for_high && id.tex_for_high->active_self()) << "the arrow over him shows";
}

// A car parked at `stop` with `templates` agents to let out at `drops` points.
struct car_case {
  const char* what;
  // The least of the three decides how many get out: 3, 3, 2 gives two agents, and 4, 2, 4 gives
  // two as well.
  int asked, templates, drops;
  std::vector<int> released;
};

TEST_F(agent_field, the_car_lets_its_agents_out_one_a_frame_once_stopped_bounded_by_its_lists) {
  for (const car_case& c : {car_case{"three agents", 3, 3, 3, {0, 1, 2}},
                            car_case{"fewer drops than agents", 3, 3, 2, {0, 1}},
                            car_case{"fewer templates than asked", 4, 2, 4, {0, 1}}}) {
    SCOPED_TRACE(c.what);
    // The wait below ends on this flag, so a value left from the row before would end it with the
    // car still at its start.
    game::InGameGUI::agent_arrive_or_not = false;
    vx::game_object& car = world.create_object("car");
    car.transform().set_position({0, 0, -20});
    auto& script = car.add_component<game::moving_car_script>();
    script.target_transform = &point({0, 0, -10});
    script.spwan_gentle_man_agent_info = c.asked;
    for (int i = 0; i < c.templates; ++i) script.gentle_man_agents.emplace_back(vx::assets().get<vx::prefab>("enemies/agent"));
    for (int i = 0; i < c.drops; ++i) script.pos_to_gen_gentle_man.emplace_back(&point({static_cast<float>(i), 0, -8}));
    auto agents = [&] { return world.find_all_with_tag(game::tags::enemy_soldier); };
    ASSERT_TRUE(step_until([&] { return game::InGameGUI::agent_arrive_or_not; }, 2)) << "10 units at speed 10";
    EXPECT_LT((car.transform().position() - vx::vec3{0, 0, -10}).length(), 0.2f);
    // The first agent is already out in the frame that raises the flag, hence the count before the
    // first step. For three agents the counts are 1, 2, 3, 3, 3; the two extra rounds show that
    // the release stops.
    for (size_t n = 1; n <= c.released.size() + 2; ++n) {
      EXPECT_EQ(agents().size(), std::min(n, c.released.size())) << "frame " << n << " since the stop";
      world.step(frame);
    }
    std::vector<int> ids;
    for (vx::game_object* a : agents()) ids.push_back(a->get_component<gentle_man_walk_run>()->my_spawn_id_is);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, c.released);
    const vx::vec3 parked = car.transform().position();
    world.step_frames(30, frame);
    EXPECT_EQ(car.transform().position(), parked) << "parked for good";
    for (vx::game_object* a : agents()) world.destroy(*a);
    world.destroy(car);
    world.step(frame);
  }
}

TEST_F(agent_field, the_request_for_the_runner_raises_the_flag_and_lets_him_out_at_once) {
  vx::game_object& env = world.create_object("env");
  auto& script = env.add_component<game::moving_car_script>();
  script.stop_for_seconds = true;
  script.spwan_gentle_man_agent_info = 1;
  script.gentle_man_agents.emplace_back(vx::assets().get<vx::prefab>("enemies/agent_runner"));
  script.pos_to_gen_gentle_man.emplace_back(&point({0, 0, -10}));
  world.step_frames(30, frame);
  EXPECT_FALSE(game::InGameGUI::agent_arrive_or_not);
  EXPECT_TRUE(world.find_all_with_tag(game::tags::enemy_soldier).empty()) << "nobody before he is sent for";
  world.send_message(env, game::msg::spawn_gentle_man);
  // No step lies between the message and these two checks: the handler itself must raise the flag
  // and create the man, rather than leave it to the next update.
  EXPECT_TRUE(game::InGameGUI::agent_arrive_or_not);
  EXPECT_EQ(world.find_all_with_tag(game::tags::enemy_soldier).size(), 1u) << "out before the win test looks";
  world.step(frame);
  EXPECT_EQ(world.find_all_with_tag(game::tags::enemy_soldier).size(), 1u);
  EXPECT_EQ(env.transform().position(), vx::vec3{}) << "a parked script never drives";
}

}  // namespace
}  // namespace soldier_tests
