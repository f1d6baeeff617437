// What a shot hits and what follows: damage to the soldier's root, head shots, cover and scenery misses,
// the alarm, the miss penalty and the golden shot at the last soldier.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/quat.h"
#include "engine/physics/shape_colliders.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/GameManager.h"
#include "game/profile/vocabulary.h"
#include "rifle_fixture.h"

namespace rifle_test {
namespace {

namespace msg = game::msg;

using game::Gun;

/// Where a soldier's root stands for a head shot and for a body shot along the line of fire.
constexpr vx::vec3 head_in_sight{0, 0, 20};
// Raising the root by 0.9 lifts the head's centre to 2.5 and its lower edge to 2.25, well above
// the line of fire at 1.6, so the shot can meet only the body.
constexpr vx::vec3 body_in_sight{0, 0.9f, 20};
/// A soldier out of the line of fire, so the one in sight is never the last one.
constexpr vx::vec3 bystander_at{30, 0, 20};

// One scene and what a single shot at it must cause. The scene is a function because the objects
// can be made only once the test's own world exists.
struct shot_case {
  std::string name;
  /// Builds what stands in the line of fire; returns the object whose probe should see the damage.
  std::function<vx::game_object*(rifle_world&)> scene;
  // Number of damage messages the returned object must have received; not checked when the scene
  // returns null.
  int damage_messages;
  int head_shots;
  int misses;
  bool alarm;
};

using shot_classification = rifle_world;

// Scenes receive this fixture as a plain rifle_world, so they can use its public helpers and its
// world but nothing specific to this class.
class classified_shot : public shot_classification, public ::testing::WithParamInterface<shot_case> {};

TEST_P(classified_shot, sends_damage_to_the_root_counts_heads_and_misses) {
  const shot_case& c = GetParam();
  Gun& gun = add_gun("rifle");
  // Besides keeping the target from being the last soldier, it is the witness for the alarm: it
  // stands 30 to the side, so a message it gets cannot come from being hit.
  vx::game_object& bystander = add_soldier(bystander_at);
  vx::game_object* target = c.scene(*this);
  step();

  // Waits for the gun to be ready again before anything is checked, so a second damage message
  // sent later in the firing cycle would also be counted.
  fire(gun);

  if (target) {
    // The returned object must carry a probe, as everything from add_soldier does; the pointer is
    // used unchecked.
    const std::vector<float> damage = target->get_component<probe>()->numbers(msg::damage_is);
    ASSERT_EQ(static_cast<int>(damage.size()), c.damage_messages);
    for (float d : damage) EXPECT_FLOAT_EQ(d, 100);
  }
  EXPECT_EQ(game::GameManager::head_shot_count, c.head_shots);
  EXPECT_EQ(gun.cons_bullet_miss, c.misses);
  EXPECT_EQ(Gun::flag_alarmed, c.alarm);
  EXPECT_EQ(bystander.get_component<probe>()->count(msg::start_shooting), c.alarm ? 1 : 0)
      << "the alarm reaches every soldier, however far";
  EXPECT_EQ(bystander.get_component<probe>()->count(msg::damage_is), 0);
}

// The numbers after each scene are damage messages, head shots, misses and the alarm. Head shots
// and misses are judged separately: the statue has a head but no hostile tag, so it scores one of
// each and raises no alarm.
INSTANTIATE_TEST_SUITE_P(
    rifle, classified_shot,
    ::testing::Values(shot_case{"head_hit_damages_the_root_once_and_counts_a_head_shot",
                                [](rifle_world& w) { return &w.add_soldier(head_in_sight); }, 1, 1, 0, true},
                      shot_case{"body_hit_damages_the_root",
                                [](rifle_world& w) { return &w.add_soldier(body_in_sight); }, 1, 0, 0, true},
                      shot_case{"hostile_object_tagged_Enemy_is_treated_like_a_soldier",
                                [](rifle_world& w) { return &w.add_soldier(body_in_sight, game::tags::Enemy); }, 1, 0,
                                0, true},
                      shot_case{"hit_on_a_soldiers_tagged_limb_damages_the_root",
                                [](rifle_world& w) {
                                  // At y -5 the soldier's own head is at -3.4, far below the line
                                  // of fire, so the arm is all the shot can meet.
                                  vx::game_object& root = w.add_soldier({0, -5, 20});
                                  vx::game_object& arm = w.world.create_object("arm", &root.transform());
                                  arm.set_tag(game::tags::enemy_soldier);
                                  // This is a world position, set after parenting, so the arm sits
                                  // at eye height although its root is 5 below the ground. Only
                                  // the root has a probe, so the damage shows up there only if it
                                  // is passed up from the arm.
                                  arm.transform().set_position({0, eye_height, 19});
                                  arm.add_component<vx::box_collider>().set_size({0.5f, 0.5f, 0.5f});
                                  return &root;
                                },
                                1, 0, 0, true},
                      shot_case{"cover_in_front_of_a_soldier_is_a_miss",
                                [](rifle_world& w) {
                                  // The wall's front face is at 9.75 and the head's at 19.75, so
                                  // the shot stops at the wall. The soldier is still returned, to
                                  // prove that no damage reached it.
                                  w.add_wall(10, game::tags::blocker);
                                  return &w.add_soldier(head_in_sight);
                                },
                                0, 0, 1, false},
                      shot_case{"scenery_is_a_miss",
                                [](rifle_world& w) {
                                  // Scenery has no probe to ask, so the scene returns null and
                                  // only the counters and the alarm are checked.
                                  w.add_wall(10, game::tags::wall);
                                  return static_cast<vx::game_object*>(nullptr);
                                },
                                0, 0, 1, false},
                      shot_case{"head_of_something_that_is_no_enemy_counts_a_head_shot_and_a_miss",
                                [](rifle_world& w) { return &w.add_soldier(head_in_sight, "statue"); }, 0, 1, 1, false},
                      shot_case{"nothing_in_range_does_not_count_as_a_miss",
                                [](rifle_world& w) {
                                  // Hostile and in line, but even the front of its head lies 19.75
                                  // beyond the range. Unlike the wall, a shot that meets nothing
                                  // leaves the miss count at 0.
                                  return &w.add_soldier({0, 0, Gun::shot_range + 20});
                                },
                                0, 0, 0, false}),
    [](const ::testing::TestParamInfo<shot_case>& p) { return p.param.name; });

TEST_F(shot_classification, head_hit_without_a_notice_says_so_and_with_one_shows_it_and_cues_the_voice) {
  // The listener is there from the first shot, so its silence then comes from the missing notice
  // and not from having nobody to tell.
  probe& voice = add_listener(game::tags::interactive_sound, "voice");
  Gun& gun = add_gun("rifle");
  add_soldier(bystander_at);
  add_soldier(head_in_sight);
  step();
  fire(gun);
  EXPECT_TRUE(logs.contains("head shot blip is missing", vx::log_level::warning));
  EXPECT_EQ(voice.count(msg::play_head_shot), 0);

  vx::game_object& notice = world.create_object("head_shot");
  // Starts hidden, so finding it active later proves that the shot showed it.
  notice.set_active(false);
  // Given between two shots of the same gun, so the gun has to look at this field when it fires.
  // The head shot counter rises for both shots, with or without a notice.
  gun.head_shot_obj = notice;
  fire(gun);
  EXPECT_TRUE(notice.active_self());
  EXPECT_EQ(voice.count(msg::play_head_shot), 1);
  EXPECT_EQ(game::GameManager::head_shot_count, 2);
}

TEST_F(shot_classification, damage_is_100_below_level_100_and_the_gun_damage_from_there) {
  // The two sides of the boundary. A gun damage of 250 cannot be mistaken for the fixed 100.
  for (int level : {99, 100}) {
    SCOPED_TRACE(level);
    game::GameManager::level_no = level;
    Gun& gun = add_gun("rifle_" + std::to_string(level), [](Gun& g) { g.gun_damage = 250; });
    vx::game_object& soldier = add_soldier(body_in_sight);
    add_soldier(bystander_at);
    step();
    fire(gun);
    EXPECT_EQ(soldier.get_component<probe>()->numbers(msg::damage_is),
              std::vector<float>{level < 100 ? 100.0f : 250.0f});
    // Both rounds share one world and put the soldier on the same spot, so the old soldier and gun
    // must go before the next round. The bystanders may pile up, as at least one is all that is
    // needed.
    soldier.set_active(false);
    gun.object().set_active(false);
  }
}

TEST_F(shot_classification, only_the_first_damaging_hit_alarms_and_changes_the_music) {
  probe& music = add_listener(game::tags::ingame_music, "music");
  Gun& gun = add_gun("rifle", [&](Gun& g) { g.ingame_music = music.object(); });
  vx::game_object& bystander = add_soldier(bystander_at);
  add_soldier(body_in_sight);
  step();
  fire(gun);
  fire(gun);
  EXPECT_EQ(bystander.get_component<probe>()->count(msg::start_shooting), 1);
  // Comparing the whole list checks two things at once: the music was told exactly once, and with
  // the value 2.
  EXPECT_EQ(music.numbers(msg::change_music), std::vector<float>{2});
}

TEST_F(shot_classification, a_hit_in_tutorial_step_4_completes_the_tutorial) {
  probe& tutorial = add_listener(game::tags::tutorial, "tutorial");
  Gun& gun = add_gun("rifle");
  add_wall(10, game::tags::wall);
  step();
  // Step 3 comes first and must add nothing, so a total of 1 belongs to step 4. The target is a
  // plain wall: the hit need not be on an enemy.
  for (int tut : {3, 4}) {
    vx::player_prefs::current().set_int(game::keys::tut, tut);
    fire(gun);
  }
  EXPECT_EQ(tutorial.count(msg::complete_tut), 1);
}

// ---------------------------------------------------------------- miss penalty

struct penalty_case {
  std::string name;
  kind gun;
  int level;
  // Each damage message the player gets, in order; empty for guns that pay nothing.
  std::vector<float> damage_after_four_misses;
};

class miss_penalty : public rifle_world, public ::testing::WithParamInterface<penalty_case> {};

TEST_P(miss_penalty, every_second_miss_after_the_alarm_costs_the_bolt_action_sniper_health) {
  const penalty_case& c = GetParam();
  game::GameManager::level_no = c.level;
  Gun& gun = add_gun("rifle", [&](Gun& g) {
    make_kind(g, c.gun);
    // Enough rounds for all five shots, so the kinds without infinite ammo do not run dry and seem
    // to pay nothing for that reason.
    g.AmmoPack = 1000;
  });
  vx::game_object& soldier = add_soldier(body_in_sight);
  add_soldier(bystander_at);
  // It stands behind the soldier and catches the shots once he is gone. Without it they would meet
  // nothing, which does not count as a miss.
  add_wall(40, game::tags::wall);
  step();

  fire(gun);
  ASSERT_TRUE(Gun::flag_alarmed);
  // The first shot had to hit him to raise the alarm; from here on he must be out of the way so
  // that the shots go on to the wall.
  soldier.set_active(false);
  // Four misses make two pairs, so a penalty is due at the second and at the fourth.
  for (int i = 0; i < 4; ++i) fire(gun);

  EXPECT_EQ(player_probe().numbers(msg::make_damage), c.damage_after_four_misses);
  // Holds for every kind of gun in the table: the count restarts even where no penalty is paid.
  EXPECT_EQ(gun.cons_bullet_miss, 0) << "the count starts again after the second miss";
}

// Levels 7 and 8 are the two sides of the price change. The last row is a bolt action too, which
// shows that the penalty also depends on infinite ammo.
INSTANTIATE_TEST_SUITE_P(
    rifle, miss_penalty,
    ::testing::Values(penalty_case{"bolt_action_below_level_8_pays_12", kind::bolt_action, 7, {12, 12}},
                      penalty_case{"bolt_action_from_level_8_pays_6", kind::bolt_action, 8, {6, 6}},
                      penalty_case{"semi_automatic_pays_nothing", kind::semi_automatic, 3, {}},
                      penalty_case{"machine_gun_pays_nothing", kind::machine_gun, 3, {}},
                      penalty_case{"bolt_without_infinite_ammo_pays_nothing", kind::bolt_without_infinite_ammo, 3, {}}),
    [](const ::testing::TestParamInfo<penalty_case>& p) { return p.param.name; });

TEST_F(shot_classification, misses_before_the_alarm_only_count) {
  Gun& gun = add_gun("rifle");
  add_wall(10, game::tags::wall);
  step();
  // One more than the two that would cost health after the alarm: the count runs on to 3 instead
  // of starting again.
  for (int i = 0; i < 3; ++i) fire(gun);
  EXPECT_EQ(gun.cons_bullet_miss, 3);
  EXPECT_EQ(player_probe().count(msg::make_damage), 0);
}

// ---------------------------------------------------------------- golden shot

TEST_F(shot_classification, the_last_soldiers_shot_starts_the_golden_bullet_instead_of_damaging) {
  probe& voice = add_listener(game::tags::interactive_sound, "voice");
  vx::game_object& muzzle = world.create_object("muzzle");
  // Off the camera's line on purpose, so a bullet spawned at the camera would not pass the
  // position check.
  muzzle.transform().set_position({0.2f, 1.5f, 1});
  Gun& gun = add_gun("rifle", [&](Gun& g) {
    g.golden_bullet_obj = golden_template();
    g.golden_bullet_pos = muzzle.transform();
    // The voice is cued only when a notice is set, and this test expects that cue.
    g.head_shot_obj = world.create_object("head_shot").self();
  });
  // No bystander here: being the only soldier is what makes the shot golden.
  vx::game_object& soldier = add_soldier(head_in_sight);
  step();
  fire(gun);

  vx::game_object* bullet = world.find("golden_bullet");
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->transform().position(), muzzle.transform().position());
  const probe& told = *bullet->get_component<probe>();
  // The head's centre is at z 20 and its radius is 0.25, so the shot enters it at 19.75.
  EXPECT_NEAR(told.last_arg(msg::set_final_target).as_vector().z, 20 - 0.25f, 1e-3f) << "the hit point on the head";
  EXPECT_EQ(told.last_arg(msg::set_final_gb).as_object().get(), &soldier) << "a head hit hands over the soldier's root";
  const probe& hit = *soldier.get_component<probe>();
  // The soldier is told to stop in place of being damaged, and the alarm stays off, but the head
  // shot is still counted at once.
  EXPECT_EQ(hit.count(msg::golden_shot_stop_navmesh_agent), 1);
  EXPECT_EQ(hit.count(msg::damage_is), 0) << "the bullet brings the damage when it arrives";
  EXPECT_EQ(hit.count(msg::start_shooting), 0);
  EXPECT_FALSE(Gun::flag_alarmed);
  EXPECT_EQ(game::GameManager::head_shot_count, 1);
  EXPECT_EQ(voice.count(msg::play_head_shot), 1);
}

TEST_F(shot_classification, with_one_soldier_left_a_hit_on_any_hostile_object_is_golden) {
  Gun& gun = add_gun("rifle", [&](Gun& g) { g.golden_bullet_obj = golden_template(); });
  vx::game_object& hostile = add_soldier(body_in_sight, game::tags::Enemy);
  // The bystander is the one soldier left, and it is not the one being hit: the target has the
  // other hostile tag and does not add to the number of soldiers.
  add_soldier(bystander_at);
  step();
  fire(gun);
  vx::game_object* bullet = world.find("golden_bullet");
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->get_component<probe>()->last_arg(msg::set_final_gb).as_object().get(), &hostile);
  EXPECT_EQ(hostile.get_component<probe>()->count(msg::damage_is), 0);
}

TEST_F(shot_classification, with_two_soldiers_left_the_shot_is_ordinary) {
  // The template is given, so if no bullet appears the second soldier is the reason.
  Gun& gun = add_gun("rifle", [&](Gun& g) { g.golden_bullet_obj = golden_template(); });
  vx::game_object& soldier = add_soldier(head_in_sight);
  add_soldier(bystander_at);
  step();
  fire(gun);
  EXPECT_EQ(world.find("golden_bullet"), nullptr);
  EXPECT_EQ(soldier.get_component<probe>()->count(msg::damage_is), 1);
}

TEST_F(shot_classification, without_a_golden_bullet_template_the_last_soldier_still_takes_the_hit) {
  // The same last-soldier scene as the golden shot but with no template set, so the hit falls back
  // to ordinary damage.
  Gun& gun = add_gun("rifle");
  vx::game_object& soldier = add_soldier(body_in_sight);
  step();
  fire(gun);
  EXPECT_EQ(soldier.get_component<probe>()->numbers(msg::damage_is), std::vector<float>{100});
}

TEST_F(shot_classification, a_shot_into_nothing_leaves_a_tracer_for_its_life_time) {
  Gun& gun = add_gun("rifle", [&](Gun& g) {
    g.Bullets = tracer_template();
    g.LifeTimeBullet = 0.5f;
  });
  step();
  // Shoot is called directly because fire() would also wait for the gun to be ready, and those
  // frames would use up part of the tracer's life.
  gun.Shoot();
  vx::game_object* tracer = world.find("tracer");
  ASSERT_NE(tracer, nullptr);
  EXPECT_LT(vx::angle(tracer->transform().rotation(), view_camera->transform().rotation()), 1e-3f);
  // 0.5 s is 32 frames of 1/64 s; the extra one lets the removal take effect.
  step(static_cast<int>(0.5f / frame) + 1);
  EXPECT_EQ(world.find("tracer"), nullptr);
}

}  // namespace
}  // namespace rifle_test
