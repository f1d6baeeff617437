// The patrolling soldier: its route by spawn id, idles at each point, the hit and alarm reactions and the
// hand-over to its attack.
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/enemy_attacking_1.h"
#include "game/enemies/enemy_movement2.h"
#include "game/mission/array_class_of_trans.h"
#include "tests/enemies/soldier_fixture.h"

namespace soldier_tests {
namespace {

// Adds a tagged route holder to the soldier field before any soldier is made. A spawn id is an
// index into its list: 0 has a route without points, 1 has the three points in `route`, and from 2
// on there is nothing.
class patrol : public soldier_field {
 protected:
  patrol() {
    vx::game_object& wand = world.create_object("dest_wand");
    wand.set_tag(game::tags::dest_wand);
    routes = &wand.add_component<game::array_class_of_trans>();
    route = {&point({3, 0, 0}), &point({3, 0, 3}), &point({0, 0, 3})};
    routes->class_of_trans_array.emplace_back(&container({}));
    routes->class_of_trans_array.emplace_back(&container(route));
  }

  game::array_class_of_trans* routes = nullptr;
  std::vector<vx::transform*> route;
};

// Four targets are collected for a three-point route, so the fourth must be the first point again.
TEST_F(patrol, visits_its_route_points_in_order_and_comes_round_again) {
  vx::game_object& man = soldier(1);
  world.send_message(man, game::msg::my_spawn_id, 1);
  auto& walk = *man.get_component<game::enemy_movement2>();
  std::vector<vx::transform*> visited;
  ASSERT_TRUE(step_until(
      [&] {
        vx::transform* t = walk.target_transform.get();
        // The target is polled on every check and stays the same for many frames; only a change
        // from the last recorded one is added, so the list shows order and not duration.
        if (t && (visited.empty() || visited.back() != t)) visited.push_back(t);
        return visited.size() == 4;
      },
      60));
  EXPECT_EQ(visited, (std::vector<vx::transform*>{route[0], route[1], route[2], route[0]}));
  EXPECT_TRUE(walk.enabled()) << "nothing alarmed it";
}

TEST_F(patrol, idles_at_each_point_before_walking_on) {
  vx::game_object& man = soldier(1);
  world.send_message(man, game::msg::my_spawn_id, 1);
  auto& walk = *man.get_component<game::enemy_movement2>();
  // Standing still with the first point as target means he has arrived and is idling: the target
  // moves on to the second point only when the walk resumes, as the end of the test checks.
  ASSERT_TRUE(step_until([&] { return walk.target_transform.get() == route[0] && !walk.is_normal_moving; }, 10));
  EXPECT_LT((man.transform().position() - route[0]->position()).length(), 0.25f) << "it stopped at the point";
  // The idle is chosen through a float parameter, but only the whole values 0, 1 and 2 are
  // accepted.
  const float idle = man.get_component<vx::animator>()->get_float("rand_idle");
  EXPECT_TRUE(idle == 0 || idle == 1 || idle == 2) << idle;
  EXPECT_TRUE(step_until([&] { return in(man, "idle_state"); }, 1));
  EXPECT_TRUE(step_until([&] { return walk.is_normal_moving; }, 5)) << "the idle ends and the walk goes on";
  EXPECT_EQ(walk.target_transform.get(), route[1]);
}

// The two hits add up to 50, short of the 100 a soldier has, so he lives to go through the whole
// chain: hit, first reaction, then the switch from the walking component to the attacking one.
TEST_F(patrol, a_hit_while_walking_plays_the_hit_then_the_reaction_then_the_attack) {
  vx::game_object& man = soldier(1);
  world.send_message(man, game::msg::my_spawn_id, 1);
  auto& walk = *man.get_component<game::enemy_movement2>();
  auto& attack = *man.get_component<game::enemy_attacking_1>();
  ASSERT_FALSE(attack.enabled()) << "the attack waits for the hand-over";
  ASSERT_TRUE(step_until([&] { return walk.is_normal_moving; }, 1));
  // Twenty frames of walking first, so the hit interrupts a walk that is well under way.
  world.step_frames(20, frame);
  world.send_message(man, game::msg::damage_is, 40.0f);
  EXPECT_FALSE(walk.is_normal_moving) << "a hit stops the walk";
  EXPECT_TRUE(step_until([&] { return in(man, "hit_state"); }, 1));
  world.send_message(man, game::msg::damage_is, 10.0f);  // a second hit changes nothing
  EXPECT_TRUE(step_until([&] { return in(man, "first_reaction_state"); }, 2));
  EXPECT_TRUE(walk.enabled()) << "no hand-over before the reaction has played";
  // The two components take turns: the attack becomes enabled and the walk is disabled, and the
  // spawn id has to travel along, since the message carrying it came long before the hand-over.
  EXPECT_TRUE(step_until([&] { return attack.enabled(); }, 3));
  EXPECT_FALSE(walk.enabled());
  EXPECT_EQ(attack.my_spawn_id_is, 1);
  EXPECT_TRUE(step_until([&] { return in(man, "shooting_state"); }, 3)) << "with no attack point it fires in place";
}

// Both messages arrive before the soldier's first frame, the alarm ahead of the id. One step must
// then be enough to skip the patrol altogether.
TEST_F(patrol, alarmed_before_its_first_step_it_goes_straight_to_the_attack) {
  vx::game_object& man = soldier(0);
  world.send_message(man, game::msg::start_shooting);  // as the wave spawner does, right after creation
  world.send_message(man, game::msg::my_spawn_id, 1);
  world.step(frame);
  EXPECT_FALSE(man.get_component<game::enemy_movement2>()->enabled());
  auto& attack = *man.get_component<game::enemy_attacking_1>();
  EXPECT_TRUE(attack.enabled());
  EXPECT_EQ(attack.my_spawn_id_is, 1) << "the id that came after the alarm reaches the attack too";
}

TEST_F(patrol, a_spawn_id_without_a_route_leaves_the_soldier_where_it_stands) {
  // The list has two entries, so 2 is the first index past its end, while 40 lies far beyond it.
  for (int id : {-1, 0, 2, 40}) {  // none, an empty route, beyond the list
    vx::game_object& man = soldier(1, {10, 0, 10});
    world.send_message(man, game::msg::my_spawn_id, id);
    world.step_frames(120, frame);
    // Compared exactly and without a tolerance, so even a slight drift over the 120 frames fails.
    EXPECT_EQ(man.transform().position(), (vx::vec3{10, 0, 10})) << "spawn id " << id;
    EXPECT_FALSE(man.get_component<game::enemy_movement2>()->is_normal_moving) << "spawn id " << id;
    // Cleared at once so the next id is tried on a new soldier standing alone on the same spot.
    world.destroy_immediate(man);
  }
}

}  // namespace
}  // namespace soldier_tests
