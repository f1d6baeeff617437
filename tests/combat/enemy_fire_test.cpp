// Enemy projectiles and the vehicle-mounted gun: the level's bullet damage, the player-offset aim, when a
// gun opens fire, its heavy-fire cue, and what bullets and rockets do to the player they reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "combat_fixture.h"
#include "engine/content/instantiate.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/camera.h"
#include "game/enemies/enemy_bullet_mover.h"
#include "game/enemies/enemy_weapon_controller.h"
#include "game/mission/GameManager.h"
#include "game/weapons/station/Damage.h"

namespace combat_test {
namespace {

using game::enemy_bullet_mover;
using game::enemy_weapon_controller;

// Sets no damage of its own, so the mover works it out from the level; the first test depends on
// that.
constexpr const char* bullet_json = R"({"name": "bullet", "components": [{"type": "enemy_bullet_mover"}]})";
// Brings its own damage of 4, which the level leaves alone, and a second component, the warhead,
// whose effect is the counted "boom" prefab. The number of explosions can therefore be read from
// `made_probe::made`.
constexpr const char* rocket_json = R"({"name": "rocket", "components": [
  {"type": "enemy_bullet_mover", "is_rocket": true, "damage": 4},
  {"type": "Damage", "Effect": "prefab:boom"}]})";

// A player who records the damage he is sent, a main camera that records sound cues, and the two
// projectile prefabs. No gun exists until a test calls `add_gun`, so a test that makes its
// projectiles by hand sees no others in flight.
class enemy_fire : public combat_world {
 protected:
  enemy_fire() {
    // Goes in before the rocket, whose text refers to it: `add_prefab` loads each prefab as soon
    // as its text is added.
    counted_prefab("boom");
    bullet = add_prefab("bullet", bullet_json);
    rocket = add_prefab("rocket", rocket_json);
    vx::game_object& p = world.create_object("player");
    p.set_tag(tags::Player);
    // The tests build on these numbers: the aims are measured from x 10, y 2 and z 30, and a gun
    // at the origin is sqrt(100 + 4 + 900), about 31.7 units, away.
    p.transform().set_position({10, 2, 30});
    player = &p.add_component<player_recorder>();
    player_body = &p.add_component<vx::box_collider>();
    vx::game_object& cam = world.create_object("camera");
    cam.set_tag(tags::MainCamera);
    cam.add_component<vx::camera>();
    sounds = &cam.add_component<camera_recorder>();
  }
  // Sets up the gun before the one step that starts it, so it starts with its final prefabs and
  // range. That step also takes the snapshot of where the player stands, so a test that moves him
  // after this call leaves the aim where it was. A `min_distance` of 0 means no range.
  enemy_weapon_controller& add_gun(bool with_rockets, float min_distance = 0) {
    vx::game_object& o = world.create_object("gun");
    auto& g = o.add_component<enemy_weapon_controller>();
    g.bullet = bullet;
    g.has_rocket = with_rockets;
    if (with_rockets) g.rocket = rocket;
    g.min_distance = min_distance;
    step();
    return g;
  }
  /// The projectiles in flight.
  std::vector<enemy_bullet_mover*> flying() { return world.find_objects_of_type<enemy_bullet_mover>(); }
  /// Steps `frames` frames, keeping the aim of every projectile that appeared.
  std::vector<vx::vec3> aims_over(int frames) {
    std::vector<vx::vec3> aims;
    // Tells projectiles apart by address and keeps each one's aim the first time it is seen. An
    // exact count needs them all to stay alive meanwhile, and one that came and went within a
    // single step would not be seen.
    std::set<enemy_bullet_mover*> seen;
    for (int i = 0; i < frames; ++i) {
      step();
      for (enemy_bullet_mover* m : flying())
        if (seen.insert(m).second) aims.push_back(m->target);
    }
    return aims;
  }

  vx::asset_ref<vx::prefab> bullet, rocket;
  player_recorder* player = nullptr;
  vx::box_collider* player_body = nullptr;
  camera_recorder* sounds = nullptr;
};

// Half the level in whole numbers, held between 2 and 5: level 1 gives 0 and is raised to 2, level
// 7 gives 3, level 90 gives 45 and is cut to 5.
TEST_F(enemy_fire, a_bullet_deals_half_the_level_within_two_to_five) {
  for (auto [level, damage] :
       std::vector<std::pair<int, float>>{{1, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 4}, {9, 4}, {10, 5}, {12, 5}, {90, 5}}) {
    // A static value shared by everything in the process, so it has to be set before the bullet
    // that takes its damage from it is made.
    game::GameManager::level_no = level;
    vx::game_object& b = vx::instantiate(world, bullet, {0, 0, 0}, vx::quat::identity());
    vx::game_object& r = vx::instantiate(world, rocket, {0, 0, 0}, vx::quat::identity());
    step();
    EXPECT_FLOAT_EQ(b.get_component<enemy_bullet_mover>()->damage, damage) << "level " << level;
    EXPECT_FLOAT_EQ(r.get_component<enemy_bullet_mover>()->damage, 4) << "a rocket keeps its own";
    world.destroy(b);
    world.destroy(r);
  }
}

// One projectile a frame however short the rate, each aimed 0 to 3 whole units right of and above where
// the player stood when the gun started, never nearer or lower.
TEST_F(enemy_fire, the_gun_aims_at_the_player_snapshot_plus_a_whole_offset_of_0_to_3) {
  enemy_weapon_controller& g = add_gun(false);
  // Far below the 1/60 s of a frame, so only the limit of one projectile a frame holds the gun
  // back: 120 frames give at most 120 aims.
  g.fire_rate = 0.001f;
  g.transform().set_position({0, 0, -10000});  // far enough that no bullet lands while we count
  // Moved after `add_gun` has taken its step, so an aim that followed the player would show z 50
  // instead of 30.
  world.find_with_tag(tags::Player)->transform().set_position({50, 50, 50});
  g.start_firing();
  const std::vector<vx::vec3> aims = aims_over(120);
  EXPECT_GE(aims.size(), 118u);
  EXPECT_LE(aims.size(), 120u);
  std::set<int> xs, ys;
  for (const vx::vec3& a : aims) {
    EXPECT_EQ(a.z, 30) << "the snapshot, not where the player went";
    EXPECT_EQ(a.x, std::floor(a.x));
    // Takes the snapshot's position away to leave the bare offset: an aim at x 13 gives 3. No seed
    // is set, so comparing the whole sets leans on some 120 draws to show each of the four
    // offsets.
    xs.insert(static_cast<int>(a.x) - 10);
    ys.insert(static_cast<int>(a.y) - 2);
  }
  EXPECT_EQ(xs, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(ys, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(enemy_fire, a_gun_without_a_range_fires_only_when_told) {
  enemy_weapon_controller& g = add_gun(false, 0);
  EXPECT_TRUE(aims_over(60).empty());
  g.start_firing();
  EXPECT_FALSE(aims_over(10).empty());
}

// The gun stands at the origin, about 31.7 units from the player and inside its range of 50, and
// nothing calls `start_firing`.
TEST_F(enemy_fire, a_gun_opens_fire_by_itself_once_the_player_is_in_range) {
  add_gun(false, 50);
  EXPECT_FALSE(aims_over(10).empty()) << "the player stands 32 units away";
}

TEST_F(enemy_fire, only_the_first_bullet_of_a_rocket_gun_calls_heavy_fire) {
  enemy_weapon_controller& plain = add_gun(false);
  plain.start_firing();
  aims_over(30);
  EXPECT_EQ(sounds->count(msg::play_under_heavy_fire), 0);
  // Removed so that the second half hears one gun only. The recorder is not cleared, but its count
  // is still 0 here, so the 1 expected below belongs to the rocket gun.
  world.destroy(plain.object());

  enemy_weapon_controller& g = add_gun(true);
  // Puts the rocket gun on plain bullets at their own rate, so that `bullet_counter` climbs past 5
  // while the cue still sounds once.
  g.fire_rocket_on = false;
  g.fire_rate = g.simple_fire_rate;
  g.start_firing();
  aims_over(30);
  EXPECT_EQ(sounds->count(msg::play_under_heavy_fire), 1);
  EXPECT_GT(g.bullet_counter, 5);
}

TEST_F(enemy_fire, a_bullet_hurts_the_player_it_touches_and_flies_on_to_its_aim) {
  vx::game_object& b = vx::instantiate(world, bullet, {0, 0, 0}, vx::quat::identity());
  auto& mover = *b.get_component<enemy_bullet_mover>();
  // The 30 units must take more than the 3 frames stepped before the first look and no more than
  // the 21 stepped before the second.
  mover.target = {0, 0, 30};
  step();
  // Calls the contact directly inside a frame, so a bullet that removed itself on touch would be
  // gone by the end of that frame.
  in_frame([&] { mover.on_trigger_enter(*player_body); });
  EXPECT_EQ(player->numbers(msg::make_damage), std::vector<float>{2});
  step();
  EXPECT_TRUE(world.find("bullet")) << "still flying";
  run_for(0.3f);
  EXPECT_FALSE(world.find("bullet")) << "gone at its aim";
  EXPECT_EQ(player->count(msg::make_damage), 1);
}

TEST_F(enemy_fire, a_rocket_that_touches_the_player_hurts_explodes_once_and_is_gone) {
  vx::game_object& r = vx::instantiate(world, rocket, {0, 0, 0}, vx::quat::identity());
  auto& mover = *r.get_component<enemy_bullet_mover>();
  // Far beyond what it covers in these few frames, so the explosion and the removal can only come
  // from the touch, not from landing.
  mover.target = {0, 0, 300};
  auto& warhead = *r.get_component<game::Damage>();
  step();
  // Both of the rocket's components hear the contact, the mover first.
  in_frame([&] {
    mover.on_trigger_enter(*player_body);
    warhead.on_trigger_enter(*player_body);
  });
  // The rocket's own 4, sent once although two components heard the contact; a wound from a
  // landing nearby would be 7.
  EXPECT_EQ(player->numbers(msg::make_damage), std::vector<float>{4});
  EXPECT_EQ(made_probe::made, 1) << "one explosion";
  EXPECT_FALSE(world.find("rocket"));
}

TEST_F(enemy_fire, a_rocket_landing_near_the_player_wounds_him_one_time_in_four) {
  // A fixed seed makes the share of hits repeatable. One in four of 400 is 100, and the limits of
  // 70 and 130 leave room for a different random sequence.
  vx::seed_rng(11);
  constexpr int rockets = 400;
  for (int i = 0; i < rockets; ++i) {
    vx::game_object& r = vx::instantiate(world, rocket, {0, 0, 0}, vx::quat::identity());
    // One unit ahead, so every rocket lands within the 3 frames stepped below, without touching
    // the player.
    r.get_component<enemy_bullet_mover>()->target = {0, 0, 1};
  }
  step(3);
  EXPECT_TRUE(flying().empty());
  EXPECT_EQ(made_probe::made, rockets) << "every landing shows its explosion";
  const std::vector<float> hurt = player->numbers(msg::make_damage);
  EXPECT_TRUE(std::all_of(hurt.begin(), hurt.end(), [](float d) { return d == 7; }));
  EXPECT_GT(hurt.size(), 70u);
  EXPECT_LT(hurt.size(), 130u);
}

}  // namespace
}  // namespace combat_test
