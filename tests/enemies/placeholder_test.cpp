/*
 * Drives the placeholder soldier and vehicle purely by messages and checks what they leave behind:
 * tags, the static counters in GameManager, animator states and spawned effects. The plain fixture
 * supplies an empty world; the one derived from it adds the rifleman prefab, its animator and two
 * marker prefabs that make effects countable by tag. Counters outlive a test's world, so some
 * tests reset them or compare with a value read beforehand. Time passes only through explicit
 * steps of a sixtieth of a second, which is how the removal delays are measured.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "game/enemies/placeholder_soldier.h"
#include "game/enemies/placeholder_vehicle.h"
#include "game/mission/GameManager.h"
#include "game/mission/shared_state.h"
#include "game/profile/vocabulary.h"

using namespace game;

namespace {

// GoogleTest builds a new fixture for every test, so objects made in one world never reach the
// next test.
class placeholders : public ::testing::Test {
 protected:
  vx::runtime world;
};

// The first hit of 40 must leave him tagged as an enemy; the 100 that follows fells him. Retagging
// is what takes him out of the search for living soldiers, well before the body itself goes.
TEST_F(placeholders, a_soldier_dies_from_a_rifle_hit_on_its_head_like_a_real_one) {
  vx::game_object& soldier = world.create_object("soldier");
  soldier.set_tag(tags::enemy_soldier);
  soldier.add_component<placeholder_soldier>();
  vx::game_object& head = world.create_object("head", &soldier.transform());
  head.add_component<placeholder_soldier>();  // damage may arrive on a child; death acts on the root
  world.send_message(soldier, msg::my_spawn_id, 3);
  world.send_message(soldier, msg::damage_is, 40.0f);
  EXPECT_EQ(world.find_with_tag(tags::enemy_soldier), &soldier);
  world.send_message(soldier, msg::damage_is, 100.0f);
  EXPECT_EQ(world.find_with_tag(tags::enemy_soldier), nullptr);
  EXPECT_TRUE(soldier.compare_tag(tags::dead_soldier));
  EXPECT_EQ(GameManager::soldier_killed, 1);
  world.send_message(soldier, msg::damage_is, 100.0f);
  EXPECT_EQ(GameManager::soldier_killed, 1) << "a body is not killed twice";
  vx::ref<vx::game_object> body(soldier);
  // 170 frames are about 2.83 s and the 20 after them bring it to 3.17 s, so the two checks
  // bracket the 3 s removal.
  world.step_frames(170, 1.0f / 60);
  EXPECT_TRUE(body);
  world.step_frames(20, 1.0f / 60);
  EXPECT_FALSE(body) << "removed 3 s after death";
}

// The rifleman's template with its real controller, and a marker prefab standing in for the blood effect.
class placeholder_figure : public placeholders {
 protected:
  // The database with the markers has to be installed before anything is fetched from it. A file
  // added as prefabs/test/blood_marker.json is later asked for as test/blood_marker, without
  // folder prefix or extension.
  void SetUp() override {
    placeholders::SetUp();
    auto db = std::make_unique<vx::asset_db>();
    db->add_text("prefabs/test/blood_marker.json", R"({"name": "blood_marker", "tag": "Particle"})");
    db->add_text("prefabs/test/blast_marker.json", R"({"name": "blast_marker", "tag": "wall"})");
    vx::install_assets(std::move(db));
    soldier = &vx::instantiate(world, vx::assets().get<vx::prefab>("enemies/soldier_0"), {5, 0, 9}, {});
    animator = soldier->get_component<vx::animator>();
    ASSERT_TRUE(animator);
  }
  // Takes the database with the markers out again, so later tests do not find them.
  void TearDown() override { vx::install_assets(nullptr); }

  bool in(const char* state) const { return animator->current_state().is_name(state); }
  /// Steps until the animator is in `state` (blends finished) or a second has passed.
  bool reaches(const char* state) {
    // At most sixty steps are made. A state still blending in does not end the wait, so on an
    // early exit the animator has settled and the next message acts on a finished pose.
    for (int i = 0; i < 60 && !(in(state) && !animator->is_in_transition()); ++i) world.step(1.0f / 60);
    return in(state);
  }

  vx::game_object* soldier = nullptr;
  vx::animator* animator = nullptr;
};

// Walks one soldier through his whole life in order, each stage starting from the state the
// previous one reached. The 40 damage is survivable and must return him to aiming; the 100 is
// final.
TEST_F(placeholder_figure, idles_aims_when_alerted_flinches_on_a_hit_and_falls_on_death) {
  world.step(1.0f / 60);
  EXPECT_TRUE(reaches("idle"));
  world.send_message(*soldier, msg::start_shooting);
  EXPECT_TRUE(reaches("aim"));
  world.send_message(*soldier, msg::damage_is, 40.0f);
  EXPECT_TRUE(reaches("hit"));
  EXPECT_TRUE(reaches("aim")) << "back to aiming once the flinch is over";
  EXPECT_FALSE(animator->get_bool("being_hit"));
  world.send_message(*soldier, msg::damage_is, 100.0f);
  world.step_frames(12, 1.0f / 60);  // past the 0.1 s blend into the fall
  // Any of the three falls will do, since which one plays is not fixed here. The name is kept so
  // the later check can prove that the alarm did not move him to another state.
  const vx::name state = animator->current_state().name;
  EXPECT_TRUE(state == "die" || state == "die_forward" || state == "die_explosion") << state.str();
  world.send_message(*soldier, msg::start_shooting);
  // Two more seconds bring the time since death to 2.2 s, long enough for the fall and still short
  // of the 3 s removal, so the soldier and his animator can be read.
  world.step_frames(120, 1.0f / 60);
  EXPECT_EQ(animator->current_state().name, state) << "a body stays down";
  EXPECT_GE(animator->current_state().normalized_time, 1.0f) << "it has finished falling before it is removed";
  EXPECT_TRUE(soldier->compare_tag(tags::dead_soldier));
}

// Four hits in three situations: one with no effect set, two with it set of which the second
// kills, and one on the body. Only the middle two may leave a marker.
TEST_F(placeholder_figure, shows_blood_at_the_chest_on_every_hit_only_when_given_an_effect) {
  auto& soldier_part = *soldier->get_component<placeholder_soldier>();
  world.step(1.0f / 60);
  world.send_message(*soldier, msg::damage_is, 10.0f);
  EXPECT_TRUE(world.find_all_with_tag(vx::name("Particle")).empty()) << "no effect unless one is set";
  soldier_part.blood = vx::assets().get<vx::prefab>("test/blood_marker");
  world.send_message(*soldier, msg::damage_is, 10.0f);
  world.send_message(*soldier, msg::damage_is, 100.0f);
  const auto effects = world.find_all_with_tag(vx::name("Particle"));
  ASSERT_EQ(effects.size(), 2u) << "one per hit, the killing one included";
  // The marker must sit on the chest bone and not at the soldier's feet, where his own transform
  // is.
  const vx::vec3 chest = soldier->transform().find("chest")->position();
  EXPECT_LT((effects[0]->transform().position() - chest).length(), 1e-4f);
  world.send_message(*soldier, msg::damage_is, 100.0f);
  EXPECT_EQ(world.find_all_with_tag(vx::name("Particle")).size(), 2u) << "a body does not bleed again";
}

// 299 and 1 add up to the 300 that destroys a vehicle in one hit in the next test. The kind
// decides which counter rises, and the other must stay at zero.
TEST_F(placeholders, vehicles_count_on_their_own_counter) {
  struct row {
    const char* kind;
    int heli, humvee;
  };
  for (row r : {row{"heli", 1, 0}, row{"humvee", 0, 1}}) {
    // Both counters are static, so without the reset the humvee's row would still see the
    // helicopter counted in the row before.
    game::reset_shared_state();
    vx::game_object& v = world.create_object("vehicle");
    v.add_component<placeholder_vehicle>().kind = r.kind;
    world.step(1.0f / 60);
    world.send_message(v, msg::damage, 299);
    world.send_message(v, msg::damage, 1);
    EXPECT_EQ(GameManager::heli_destroyed, r.heli) << r.kind;
    EXPECT_EQ(GameManager::humvee_destroyed, r.humvee) << r.kind;
  }
}

TEST_F(placeholders, a_destroyed_vehicle_leaves_an_upright_explosion_for_a_while_and_its_smoke) {
  // The database points at a folder that does not exist, so the two prefabs added as text are what
  // the test works with.
  vx::install_assets(std::make_unique<vx::asset_db>("/nonexistent"));
  vx::assets().add_text("prefabs/boom.json", R"({"name": "boom"})");
  vx::assets().add_text("prefabs/smoke.json", R"({"name": "smoke"})");
  vx::game_object& v = world.create_object("vehicle");
  // Turned by 70 and tilted by 20 degrees on purpose: the effects must take over the position but
  // not the rotation, which an upright vehicle could not show.
  v.transform().set_position_and_rotation({10, 2, 30}, vx::quat::euler(0, 70, 20));
  auto& car = v.add_component<placeholder_vehicle>();
  car.explosion = vx::assets().get<vx::prefab>("boom");
  car.smoke = vx::assets().get<vx::prefab>("smoke");
  world.step(1.0f / 60);
  world.send_message(v, msg::damage, 300);
  world.step(1.0f / 60);
  vx::game_object* boom = world.find("boom");
  vx::game_object* smoke = world.find("smoke");
  ASSERT_TRUE(boom && smoke);
  for (vx::game_object* o : {boom, smoke}) {
    EXPECT_EQ(o->transform().position(), (vx::vec3{10, 2, 30})) << o->name();
    EXPECT_EQ(o->transform().rotation(), vx::quat::identity()) << o->name() << " stands upright";
  }
  vx::ref<vx::game_object> boom_ref(*boom), smoke_ref(*smoke);
  // 200 frames are 3.33 s, just past the explosion's 3 s; the smoke has no such limit and must
  // still be there.
  world.step_frames(200, 1.0f / 60);
  EXPECT_FALSE(boom_ref) << "the explosion is removed after 3 s";
  EXPECT_TRUE(smoke_ref) << "the smoke removes itself when it has burnt out";
  vx::install_assets(nullptr);
}

}  // namespace

namespace {

// Sends each kind of blast twice to a new soldier. The second one must spawn its effect again but
// leave the kill counter alone, so effect and count are checked separately.
TEST_F(placeholder_figure, an_air_strike_or_a_barrel_kills_outright_with_a_blast_each_time_but_counts_once) {
  for (const vx::name death : {msg::die_with_air_strike, msg::die_with_barrel_explosion}) {
    SCOPED_TRACE(death.str());
    // Removes the markers of the previous round, because every mark found at the end is expected
    // at this soldier's feet.
    for (vx::game_object* old : world.find_all_with_tag(tags::wall)) world.destroy_immediate(*old);
    vx::game_object& man = vx::instantiate(world, vx::assets().get<vx::prefab>("enemies/soldier_0"), {1, 0, 4}, {});
    man.get_component<placeholder_soldier>()->blast = vx::assets().get<vx::prefab>("test/blast_marker");
    auto* figure = man.get_component<vx::animator>();
    world.step(1.0f / 60);
    // Read beforehand because the counter is static and already holds the kills of earlier rounds;
    // only the difference of one matters.
    const int killed = GameManager::soldier_killed;
    const size_t blasts = world.find_all_with_tag(tags::wall).size();
    world.send_message(man, death);
    EXPECT_TRUE(man.compare_tag(tags::dead_soldier));
    EXPECT_EQ(GameManager::soldier_killed, killed + 1);
    EXPECT_EQ(figure->get_integer("die_variant"), 2) << "the blast's own fall";
    world.send_message(man, death);
    EXPECT_EQ(GameManager::soldier_killed, killed + 1) << "a body is not counted twice";
    const auto marks = world.find_all_with_tag(tags::wall);
    ASSERT_EQ(marks.size(), blasts + 2) << "a blast on every one, the body's too";
    for (vx::game_object* mark : marks)
      if (mark->transform().position() != vx::vec3{1, 0, 4}) ADD_FAILURE() << "a blast away from the soldier";
  }
}

}  // namespace
