// The fight from cover and from the attack point: a wandering soldier's stands behind a blocker, bursts of
// shots with a crouch between them, and where the shots are aimed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/dest_positions.h"
#include "game/enemies/enemy_attacking_static.h"
#include "game/enemies/enemy_damage.h"
#include "game/enemies/enemy_fire.h"
#include "game/enemies/enemy_movement1.h"
#include "game/enemies/firing_stand_shooter.h"
#include "game/enemies/position_distributor.h"
#include "game/enemies/target_properties.h"
#include "game/mission/GameManager.h"
#include "tests/enemies/soldier_fixture.h"

namespace soldier_tests {
namespace {

// The soldier, the wandering point and firing point 0 all start at the origin, so he is in cover
// without having to move; firing point 1 lies 20 units off and is not marked as a blocker. Tests
// reach into the lock list through `firing` to steer which point a draw can give.
class cover : public soldier_field {
 protected:
  cover() {
    vx::game_object& wand = world.create_object("dest_wand");
    wand.set_tag(game::tags::dest_wand);
    wand.add_component<game::position_distributor>().wandering_pos.emplace_back(&point({0, 0, 0}));
    vx::game_object& dest = world.create_object("dest_pos");
    dest.set_tag(game::tags::dest_pos);
    firing = &dest.add_component<game::dest_positions>();
    vx::transform& blocker = point({0, 0, 0});
    blocker.object().add_component<game::target_properties>().is_blocker = true;
    firing->dest_pos.emplace_back(&blocker);
    firing->dest_pos.emplace_back(&point({20, 0, 0}));
  }

  /// A wandering soldier without a nav mesh: he stays on the blocker's spot.
  vx::game_object& wanderer() {
    vx::game_object& man = world.create_object("wanderer");
    man.set_tag(game::tags::enemy_soldier);
    man.add_component<vx::animator>().controller = vx::assets().get<vx::animator_controller>("soldier_wander");
    man.add_component<game::enemy_damage>();
    man.add_component<game::enemy_movement1>();
    man.add_component<game::firing_stand_shooter>();
    return man;
  }

  game::dest_positions* firing = nullptr;
};

TEST_F(cover, behind_a_blocker_the_soldier_fires_fifteen_stands_then_runs_to_another_point) {
  vx::game_object& man = wanderer();
  auto& move = *man.get_component<game::enemy_movement1>();
  world.step(frame);
  firing->pos_free_lock_fired[1] = true;  // the first draw can only give the blocker
  world.send_message(man, game::msg::start_shooting);
  EXPECT_TRUE(move.firing_mode_activated);
  EXPECT_EQ(move.recieve_pos_firing, 0);
  // With point 1 free again the second alarm would have something to draw, so a choice still at 0
  // means it was ignored. The point also has to be free for the move at the end.
  firing->pos_free_lock_fired[1] = false;
  world.send_message(man, game::msg::start_shooting);
  EXPECT_EQ(move.recieve_pos_firing, 0) << "a second alarm draws nothing";

  int stands = 0;
  bool standing = false;
  ASSERT_TRUE(step_until(
      [&] {
        const bool now = in(man, "firing_stand");
        // Counts entries into the state, not frames spent in it: now && !standing is 1 just in the
        // frame he rises. He may run before his first stand, hence the stands > 0 below.
        stands += now && !standing;
        standing = now;
        return in(man, "run") && stands > 0;
      },
      90));
  EXPECT_EQ(stands, 15);
  EXPECT_EQ(move.recieve_pos_firing, 1) << "on to the other firing point";
  EXPECT_FALSE(firing->pos_free_lock_fired[0]) << "the blocker is free again";
  EXPECT_EQ(man.get_component<game::firing_stand_shooter>()->bullet_count, 15) << "one shot a stand";
}

TEST_F(cover, a_wandering_soldier_looks_round_one_way_at_one_point_and_the_other_way_at_the_next) {
  auto& wand = *world.find_with_tag(game::tags::dest_wand)->get_component<game::position_distributor>();
  wand.wandering_pos.emplace_back(&point({0.5f, 0, 0}));  // both within arrival of where he stands
  vx::game_object& man = wanderer();
  std::vector<std::string> looks;
  // A look can last many frames, so it is noted when it differs from the last one noted. Three
  // entries are needed: the return to the first look tells an alternation from a single change. A
  // timeout shows up as a shorter list in the comparison.
  step_until(
      [&] {
        for (const char* look : {"look_here_there", "idle_look"})
          if (in(man, look) && (looks.empty() || looks.back() != look)) looks.emplace_back(look);
        return looks.size() == 3;
      },
      30);
  EXPECT_EQ(looks, (std::vector<std::string>{"look_here_there", "idle_look", "look_here_there"}));
}

TEST_F(cover, a_dead_wanderer_gives_his_points_back) {
  vx::game_object& man = wanderer();
  world.step(frame);
  world.send_message(man, game::msg::start_shooting);
  auto& wand = *world.find_with_tag(game::tags::dest_wand)->get_component<game::position_distributor>();
  // He holds his wandering point even after the alarm has sent him for a firing point, so his
  // death has both kinds of lock to release. Either firing point may have been drawn, so the whole
  // list is compared.
  ASSERT_TRUE(wand.pos_free_lock_wand[0]);
  world.send_message(man, game::msg::damage_is, 100.0f);
  world.step(frame);
  EXPECT_FALSE(wand.pos_free_lock_wand[0]);
  EXPECT_EQ(firing->pos_free_lock_fired, (std::vector<bool>{false, false}));
}

TEST_F(soldier_field, a_burst_is_one_shot_more_than_its_limit_then_the_soldier_crouches_and_starts_again) {
  vx::game_object& man = soldier(2, {0, 0, 10});
  auto& attack = *man.get_component<game::enemy_attacking_static>();
  world.step(frame);
  world.send_message(man, game::msg::start_shooting);
  ASSERT_TRUE(attack.enabled()) << "the sentry hands over at once";
  world.step(frame);
  const int limit = attack.max_shooting_allowed;
  EXPECT_GE(limit, 5);
  EXPECT_LE(limit, 14);
  ASSERT_TRUE(step_until([&] { return in(man, "crouch_state"); }, 30));
  // bullet_count runs on across bursts: with a limit of 5 he crouches after shot 6, and the first
  // shot of the next burst makes it 7.
  EXPECT_EQ(attack.bullet_count, limit + 1);
  ASSERT_TRUE(step_until([&] { return in(man, "shooting_state"); }, 10)) << "up again for the next burst";
  world.step(frame);
  EXPECT_EQ(attack.bullet_count, limit + 2);
}

TEST_F(soldier_field, after_the_mission_has_ended_an_attacking_soldier_stops_firing) {
  vx::game_object& man = soldier(2, {0, 0, 10});
  auto& attack = *man.get_component<game::enemy_attacking_static>();
  world.step(frame);
  world.send_message(man, game::msg::start_shooting);
  // At least one shot has to be fired first; otherwise a count that stays put could mean that he
  // had not begun.
  ASSERT_TRUE(step_until([&] { return attack.bullet_count > 0; }, 3));
  game::GameManager::game_end_bool = true;
  const int fired = attack.bullet_count;
  world.step_frames(600, frame);
  EXPECT_EQ(attack.bullet_count, fired);
}

TEST(soldier_aim, every_fifth_shot_goes_at_the_player_the_others_scatter_round_the_camera) {
  // The fixed seed makes the scatter repeatable from run to run. The player's height of 10 lies
  // below the lowest scattered shot, 12 - 1.5 = 10.5, so a direct shot cannot be mistaken for a
  // scattered one.
  vx::seed_rng(9);
  const vx::vec3 camera{0, 12, -60}, player{0, 10, -60};
  for (int count = 1; count <= 20; ++count) {
    const vx::vec3 aim = game::soldier_aim(count, camera, player);
    if (count % 5 == 0) {
      EXPECT_EQ(aim, player) << "shot " << count;
      continue;
    }
    const vx::vec3 off = aim - camera;
    // camera.x is 0, so the subtraction brings in no rounding and an exact comparison holds. The
    // offset across is thus one of -2, -1, 0 or 1, while the height may take fractions.
    EXPECT_EQ(off.x, std::round(off.x)) << "a whole number across, shot " << count;
    EXPECT_GE(off.x, -2);
    EXPECT_LE(off.x, 1);
    EXPECT_GE(off.y, -1.5f);
    EXPECT_LE(off.y, 0.5f);
    EXPECT_EQ(off.z, 0);
  }
}

}  // namespace
}  // namespace soldier_tests
