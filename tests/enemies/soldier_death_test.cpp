// How soldiers die: one rifle hit kills every kind, each death is counted once and the body is removed, a
// paratrooper shot in the air falls, blasts throw bodies, and the high-value target's death wins.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/component_type.h"
#include "engine/physics/rigid_body.h"
#include "game/enemies/dest_positions.h"
#include "game/enemies/enemy_attacking_1.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_damage.h"
#include "game/mission/GameManager.h"
#include "game/mission/array_start_pos.h"
#include "tests/enemies/soldier_fixture.h"

namespace soldier_tests {
namespace {

using game::GameManager;

// Runs the same sequence over prefabs soldier_0 to soldier_6, so a kind with a different death
// path still has to keep the same rules for tag, count and removal.
TEST_F(soldier_field, one_rifle_hit_kills_every_kind_of_soldier_counted_once_and_removed) {
  for (int kind = 0; kind <= 6; ++kind) {
    SCOPED_TRACE("soldier_" + std::to_string(kind));
    vx::game_object& man = soldier(kind, {static_cast<float>(kind) * 3, 0, 20});
    world.step_frames(2, frame);
    const int killed = GameManager::soldier_killed;
    world.send_message(man, game::msg::damage_is, 100.0f);
    EXPECT_TRUE(man.compare_tag(game::tags::dead_soldier));
    EXPECT_EQ(GameManager::soldier_killed, killed + 1);
    world.send_message(man, game::msg::damage_is, 100.0f);
    world.send_message(man, game::msg::die_with_air_strike);
    EXPECT_EQ(GameManager::soldier_killed, killed + 1) << "a body is not killed twice";
    vx::ref<vx::game_object> body(man);
    // Kinds differ in how long the body stays, so the checks leave room for both: at 2.9 s it must
    // be there, and at 4.1 s even the slower ones are gone.
    world.step_frames(static_cast<int>(2.9f / frame), frame);
    EXPECT_TRUE(body) << "the body stays a while";
    world.step_frames(static_cast<int>(1.2f / frame), frame);
    EXPECT_FALSE(body) << "and is removed 3 or 4 s after death";
  }
}

// Damage loses its fraction before it is subtracted: 99.9 counts as 99 and leaves 1 of the 100
// health. The following hit of exactly 1 brings it to zero, which is already death.
TEST_F(soldier_field, a_hit_short_of_the_health_leaves_the_soldier_alive) {
  for (int kind : {1, 5}) {  // animator-driven and clip-driven
    vx::game_object& man = soldier(kind);
    world.step(frame);
    world.send_message(man, game::msg::damage_is, 99.9f);
    EXPECT_TRUE(man.compare_tag(game::tags::enemy_soldier)) << "99.9 takes 99: soldier_" << kind;
    world.send_message(man, game::msg::damage_is, 1.0f);
    EXPECT_TRUE(man.compare_tag(game::tags::dead_soldier)) << "soldier_" << kind;
  }
}

// The clip-driven soldier's overhead bar narrows from the right as he loses health, and stays empty once
// the health has gone below zero.
TEST_F(soldier_field, the_clip_driven_soldiers_overhead_bar_follows_his_health) {
  vx::game_object& man = soldier(5);
  world.step(frame);
  vx::transform* fill = man.transform().find("health_bar/fill");
  ASSERT_NE(fill, nullptr);
  struct hit {
    float damage;
    float width;
  };
  // The first hit leaves 60 of 100, so the width is 0.6 and x is -1.5 * 0.4 = -0.6; the second
  // leaves 25, a width of 0.25 and x of -1.125. The shift makes up for scaling about the centre:
  // with a half width of 1.5, the left edge stays at -1.5 both times.
  for (const hit h : {hit{40, 0.6f}, hit{35, 0.25f}}) {
    world.send_message(man, game::msg::damage_is, h.damage);
    EXPECT_FLOAT_EQ(fill->local_scale().x, h.width);
    EXPECT_FLOAT_EQ(fill->local_position().x, -1.5f * (1 - h.width)) << "the fill keeps its left edge";
  }
  // Takes the health from 25 to -75; the width must stop at zero, as a negative scale would turn
  // the bar inside out.
  world.send_message(man, game::msg::damage_is, 100.0f);
  EXPECT_FLOAT_EQ(fill->local_scale().x, 0);
}

TEST_F(soldier_field, another_soldiers_blast_kills_within_fifteen_units_and_a_pointless_one_does_nothing) {
  struct row {
    float away;
    bool dies;
  };
  // The soldier stands at x 0 with the same y and z as the blast, so `away` is the exact distance.
  // The limit is inclusive: 15 kills and 15.01 does not.
  for (row r : {row{15.0f, true}, row{15.01f, false}, row{3, true}}) {
    vx::game_object& man = soldier(5, {0, 0, 20});
    world.step(frame);
    world.send_message(man, game::msg::explode, vx::vec3{r.away, 0, 20});
    EXPECT_EQ(man.compare_tag(game::tags::dead_soldier), r.dies) << r.away << " units away";
    // Each row needs an unhurt soldier, and the one before must not stay on the same spot.
    world.destroy_immediate(man);
  }
  vx::game_object& man = soldier(5, {0, 0, 20});
  world.step(frame);
  world.send_message(man, game::msg::explode);  // as a rocket sends it to the collider it hits
  // Without a position there is no distance to measure, so the health must still be the full 100.
  EXPECT_EQ(man.get_component<game::enemy_controller>()->health_value, 100);
}

// He is shot after sixty frames of descent, with the parachute still open. Death has to hide it
// and hand the body over to gravity, and a second hit on the falling body must not count.
TEST_F(soldier_field, a_paratrooper_shot_on_his_way_down_drops_his_parachute_falls_and_counts_once) {
  vx::game_object& man = soldier(4, {0, 0, 20});
  EXPECT_GT(man.transform().position().y, 40) << "he starts high above his place";
  vx::game_object* chute = man.transform().find("parachute") ? &man.transform().find("parachute")->object() : nullptr;
  ASSERT_TRUE(chute);
  world.step_frames(60, frame);
  const float shot_at = man.transform().position().y;
  EXPECT_LT(shot_at, 50) << "coming down";
  EXPECT_TRUE(chute->active_self());
  world.send_message(man, game::msg::damage_is, 100.0f);
  EXPECT_EQ(GameManager::soldier_killed, 1);
  world.step_frames(30, frame);
  EXPECT_FALSE(chute->active_self()) << "the parachute is gone";
  EXPECT_TRUE(man.get_component<vx::rigid_body>()->use_gravity);
  // Half a unit within thirty frames shows that the body really moves down and does not hang where
  // it was hit.
  EXPECT_LT(man.transform().position().y, shot_at - 0.5f) << "the body falls";
  world.send_message(man, game::msg::damage_is, 100.0f);
  EXPECT_EQ(GameManager::soldier_killed, 1);
}

// For this soldier is_running means that he is still descending. It turns false on landing, which
// is the moment waited for before his height, parachute and shooting are checked.
TEST_F(soldier_field, a_paratrooper_lands_on_his_place_and_then_opens_fire) {
  vx::game_object& man = soldier(4, {0, 0, 20});
  auto& c = *man.get_component<game::enemy_controller>();
  world.step(frame);
  ASSERT_TRUE(c.is_running) << "coming down";
  ASSERT_TRUE(step_until([&] { return !c.is_running; }, 10));
  // He comes to rest slightly below zero: any height between -0.5 and -0.1 is accepted.
  EXPECT_NEAR(man.transform().position().y, -0.3f, 0.2f);
  EXPECT_FALSE(man.transform().find("parachute")->object().active_self());
  EXPECT_TRUE(step_until([&] { return c.bullet_count > 0; }, 3)) << "he shoots once down";
}

TEST_F(soldier_field, blasts_kill_outright_throw_the_body_and_show_each_time_but_count_once) {
  auto db = std::make_unique<vx::asset_db>();
  db->add_text("prefabs/test/blast_marker.json", R"({"name": "blast_marker", "tag": "wall"})");
  vx::install_assets(std::move(db));
  for (const vx::name death : {game::msg::die_with_air_strike, game::msg::die_with_barrel_explosion}) {
    SCOPED_TRACE(death.str());
    vx::game_object& man = soldier(0);
    auto& damage = *man.get_component<game::enemy_damage>();
    // Both kinds of blast get the same marker, so one search by tag counts the effects whichever
    // message is sent.
    damage.explosion = damage.barrel_explosion = vx::assets().get<vx::prefab>("test/blast_marker");
    world.step(frame);
    const size_t effects_before = world.find_all_with_tag(game::tags::wall).size();
    const int killed = GameManager::soldier_killed;
    world.send_message(man, death);
    // Sent again with no step between: the body gives off another blast, while the kill is already
    // booked.
    world.send_message(man, death);
    EXPECT_EQ(GameManager::soldier_killed, killed + 1);
    EXPECT_EQ(man.get_component<vx::animator>()->get_integer("die_variant"), 3) << "the blast's own fall";
    EXPECT_EQ(world.find_all_with_tag(game::tags::wall).size(), effects_before + 2) << "a blast on the body too";
    world.destroy_immediate(man);
  }
  vx::install_assets(nullptr);
}

TEST_F(soldier_field, a_soldier_killed_on_his_run_to_the_attack_point_stays_where_he_fell) {
  vx::game_object& dest = world.create_object("dest_pos");
  dest.set_tag(game::tags::dest_pos);
  // One container with one point gives spawn id 0 an attack point 30 units ahead, far enough that
  // he is still running when he is shot.
  dest.add_component<game::dest_positions>().array_class_of_trans.emplace_back(&container({&point({0, 0, 30})}));
  vx::game_object& man = soldier(0);
  world.send_message(man, game::msg::my_spawn_id, 0);
  world.send_message(man, game::msg::start_shooting);
  auto& attack = *man.get_component<game::enemy_attacking_1>();
  // Waiting for z above 1 makes sure he is truly under way; a soldier shot before moving would
  // pass the check for sliding without proving anything.
  ASSERT_TRUE(step_until([&] { return attack.is_running && man.transform().position().z > 1; }, 2))
      << "he runs for his attack point";
  world.send_message(man, game::msg::damage_is, 100.0f);
  const vx::vec3 fell = man.transform().position();
  world.step_frames(60, frame);
  // Exact equality after sixty frames: both the run and any movement left over from it must end
  // with the death.
  EXPECT_EQ(man.transform().position(), fell) << "a corpse never slides";
  EXPECT_EQ(attack.bullet_count, 0) << "nor fires";
}

// The win needs three things together: an environment flagged for multiple agents, a GameManager
// on the tagged HUD object, and the death of the target himself. Both objects are set up before
// the first figure is created.
TEST_F(soldier_field, on_a_multiple_agent_level_the_high_value_targets_death_wins_two_seconds_later) {
  vx::game_object& env = world.create_object("env");
  env.set_tag(game::tags::env);
  env.add_component<game::array_start_pos>().multiple_agent = true;
  vx::game_object& hud = world.create_object("hud");
  hud.set_tag(game::tags::ingamegui);
  hud.add_component<GameManager>();
  struct row {
    const char* who;
    const char* figure;
    bool wins;
  };
  // Only the figure changes between rows. The bodyguard and the plain soldier die in the same way
  // on the same level, and neither may end the game.
  for (row r : {row{"the target", "enemies/agent_high", true}, row{"a bodyguard", "enemies/agent", false},
                row{"a soldier without identification", "enemies/soldier_6", false}}) {
    SCOPED_TRACE(r.who);
    // The flag is static and the target's row leaves it set, so it must be cleared or the two rows
    // after it would start out as won.
    GameManager::game_end_bool = false;
    vx::game_object& man = vx::instantiate(world, vx::assets().get<vx::prefab>(r.figure), {2, 0, 8}, {});
    world.step(frame);
    world.send_message(man, game::msg::damage_is, 100.0f);
    // The checks at 1.9 s and 2.1 s after the shot close in on the two-second delay from both
    // sides.
    world.step_frames(static_cast<int>(1.9f / frame), frame);
    EXPECT_FALSE(GameManager::game_end_bool) << "not yet";
    world.step_frames(static_cast<int>(0.2f / frame), frame);
    EXPECT_EQ(GameManager::game_end_bool, r.wins);
    world.step_frames(70, frame);  // the body is removed after the win
  }
}

}  // namespace
}  // namespace soldier_tests
