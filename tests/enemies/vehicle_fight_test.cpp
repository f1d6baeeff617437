// Helicopters and armoured cars as the player meets them: where they go, when their guns open up, how much
// of the station's fire brings them down, what they leave behind, and that each counts once for the win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "game/enemies/enemy_weapon_controller.h"
#include "game/enemies/heli_controller.h"
#include "game/enemies/humvee_controller.h"
#include "game/mission/GameManager.h"
#include "game/mission/class_of_trans.h"
#include "game/profile/vocabulary.h"

using namespace game;

namespace {

/// Delivers its volley of hits inside one frame, as the station's bullets and rockets arrive, so the
/// vehicle is still there (only marked for removal) when the later hits reach it.
class vehicle_volley : public vx::behaviour {
  VX_COMPONENT(vehicle_volley)

 public:
  vx::ref<vx::game_object> target;
  /// Rocket hit before the bullets, or after them.
  bool rocket_first = false;
  // At 2 points each, 60 bullets deal 120, more than the 24 the helicopter template survives or
  // the 100 the car does, so the bullets alone destroy either one.
  int bullets = 60;

  // Messages act as they are sent, so the whole volley lands before this update returns. The
  // closing rocket comes in both orders; with rocket_first the vehicle therefore takes two
  // rockets, one on each side of the bullets.
  void update() override {
    if (!target) return;
    vx::game_object& v = *target;
    if (rocket_first) world().send_message(v, msg::explode);
    for (int shot = 0; shot < bullets; ++shot) world().send_message(v, msg::damage, 2);
    world().send_message(v, msg::explode);
    // Clearing the target makes the volley a single shot: on later frames update returns at its
    // first check.
    target = {};
  }
};

void vehicle_volley::describe(vx::type_builder<vehicle_volley>&) {}
VX_REGISTER_COMPONENT(vehicle_volley)

using vx::vec3;

constexpr float frame = 1.0f / 60;

class vehicle_fight : public ::testing::Test {
 protected:
  // The kill counters are static and outlive each test's world, so they start from zero here;
  // otherwise kills from an earlier test would be added in. The fixed seed makes draws from the
  // engine's generator repeat from run to run.
  vehicle_fight() {
    vx::seed_rng(11);
    GameManager::heli_destroyed = 0;
    GameManager::humvee_destroyed = 0;
    vx::game_object& p = world.create_object("player");
    p.set_tag(tags::Player);
    p.transform().set_position(player_at);
  }

  /// A tagged point list, as the level maps hold them.
  std::vector<vx::transform*> points(vx::name tag, const std::vector<vec3>& at) {
    // The returned pointers keep the order of `at`, so index i is also entry i of the list, which
    // the spawn id test relies on. The world owns the points; the pointers are good only while it
    // keeps them.
    vx::game_object& holder = world.create_object("points");
    holder.set_tag(tag);
    auto& list = holder.add_component<class_of_trans>();
    std::vector<vx::transform*> out;
    for (vec3 p : at) {
      vx::game_object& o = world.create_object("point", &holder.transform());
      o.transform().set_position(p);
      list.trasn.emplace_back(&o.transform());
      out.push_back(&o.transform());
    }
    return out;
  }

  vx::game_object& place(const std::string& key, vec3 at = {}) {
    return vx::instantiate(world, vx::assets().get<vx::prefab>(key), at, vx::quat::identity());
  }

  /// A bare vehicle of component `T` with a mounted gun that only fires when told.
  template <class T>
  T& bare(vec3 at, vx::quat turn = vx::quat::identity()) {
    // The gun is wired to the component before the caller steps the world, so the vehicle's first
    // frame already finds its weapon. There are no template values here: everything else keeps the
    // component's defaults.
    vx::game_object& v = world.create_object("vehicle");
    v.transform().set_position_and_rotation(at, turn);
    vx::game_object& gun = world.create_object("gun", &v.transform());
    gun.add_component<enemy_weapon_controller>();
    T& c = v.add_component<T>();
    c.weapon = vx::ref<vx::game_object>(&gun);
    return c;
  }

  // Reads the gun's own flag through the vehicle's weapon reference. The weapon must be set and
  // carry the enemy_weapon_controller itself, as `bare` arranges, since neither lookup is checked
  // for null.
  template <class T>
  static bool firing(const T& vehicle) {
    return vehicle.weapon->template get_component<enemy_weapon_controller>()->can_fire;
  }

  int destroyed() const { return GameManager::heli_destroyed + GameManager::humvee_destroyed; }

  const vec3 player_at{0, 10, -60};
  vx::runtime world;
};

struct template_row {
  const char* key;
  // Counted in hits of 2 points that leave the vehicle standing. For the helicopter 12 hits take
  // 24 points and bring it to exactly 0, which it survives; the 13th takes it below.
  int bullets_survived;
  /// The counter the kill goes to.
  const int* counter;
  /// Left where a rocket destroyed it.
  const char* rocket_leaves;
};

const template_row templates[] = {
    {"vehicles/helicopter", 12, &GameManager::heli_destroyed, nullptr},
    {"vehicles/humvee", 50, &GameManager::humvee_destroyed, "humvee_wreck"},
};

TEST_F(vehicle_fight, the_station_machine_gun_needs_one_bullet_more_than_the_vehicle_can_take) {
  for (const template_row& r : templates) {
    SCOPED_TRACE(r.key);
    vx::game_object& v = place(r.key, {0, 20, 200});
    // The reference turns false once the object is gone, so it can still be asked after the step
    // that removes the vehicle, when `v` must no longer be touched.
    const vx::ref<vx::game_object> alive(v);
    world.step(frame);
    for (int shot = 0; shot < r.bullets_survived; ++shot) world.send_message(v, msg::damage, 2);
    world.step(frame);
    ASSERT_TRUE(alive) << "still up after " << r.bullets_survived << " bullets";
    EXPECT_EQ(destroyed(), 0);
    world.send_message(v, msg::damage, 2);
    // A destroyed vehicle is only marked when the hit arrives; this step carries out the removal
    // that the next check looks for.
    world.step(frame);
    EXPECT_FALSE(alive);
    EXPECT_EQ(*r.counter, 1);
    vx::game_object* blast = world.find("vehicle_blast");
    ASSERT_TRUE(blast) << "no explosion where it went down";
    EXPECT_EQ(blast->transform().position(), (vec3{0, 20, 200}));
    EXPECT_TRUE(blast->transform().find("smoke")) << "the blast leaves smoke";
    // The blast and the counts are cleared for the next row. A leftover blast would be found by
    // name in place of the car's own, and a leftover kill would spoil the check for zero.
    world.destroy(*blast);
    world.step(frame);
    GameManager::heli_destroyed = GameManager::humvee_destroyed = 0;
  }
}

TEST_F(vehicle_fight, a_rocket_destroys_either_vehicle_at_once_leaving_only_the_cars_wreck) {
  for (const template_row& r : templates) {
    SCOPED_TRACE(r.key);
    vx::game_object& v = place(r.key, {30, 0, 150});
    // The 35 degree turn makes the wreck's direction worth checking: one left at the default
    // rotation would miss the 0.1 degree tolerance by far.
    v.transform().set_rotation(vx::quat::euler(0, 35, 0));
    const vx::ref<vx::game_object> alive(v);
    // Copied before the rocket, because the vehicle's transform is gone by the time the wreck is
    // compared with it.
    const vec3 facing = v.transform().forward();
    world.step(frame);
    world.send_message(v, msg::explode);
    world.step(frame);
    EXPECT_FALSE(alive);
    EXPECT_EQ(*r.counter, 1);
    EXPECT_FALSE(world.find("vehicle_blast")) << "the rocket brings its own explosion";
    vx::game_object* wreck = r.rocket_leaves ? world.find(r.rocket_leaves) : nullptr;
    EXPECT_EQ(wreck != nullptr, r.rocket_leaves != nullptr);
    if (wreck) {
      EXPECT_EQ(wreck->transform().position(), (vec3{30, 0, 150}));
      EXPECT_LT(vx::angle(wreck->transform().forward(), facing), 0.1f) << "the wreck lies as the car stood";
      world.destroy(*wreck);
    }
    world.step(frame);
    GameManager::heli_destroyed = GameManager::humvee_destroyed = 0;
  }
}

TEST_F(vehicle_fight, a_vehicle_hit_by_both_bullets_and_a_rocket_counts_once) {
  struct row {
    const char* key;
    bool rocket_first;
  };
  for (row r : {row{"vehicles/helicopter", false}, row{"vehicles/helicopter", true}, row{"vehicles/humvee", false},
                row{"vehicles/humvee", true}}) {
    SCOPED_TRACE(std::string(r.key) + (r.rocket_first ? ", rocket first" : ", bullets first"));
    vx::game_object& v = place(r.key, {0, 0, 100});
    world.step(frame);
    auto& volley = world.create_object("volley").add_component<vehicle_volley>();
    volley.target = vx::ref<vx::game_object>(&v);
    volley.rocket_first = r.rocket_first;
    // With bullets first the helicopter falls at the 13th of 60 and the car at the 51st, so 47 or
    // 9 more bullets and the rocket still reach a vehicle that has already been counted.
    world.step(frame);
    EXPECT_EQ(destroyed(), 1);
    world.destroy_immediate(volley.object());
    // Which remains are left depends on the hit that destroyed the vehicle, so both names are
    // cleared. Immediate removal lets each search move on to the next object until none is found.
    for (const char* left : {"vehicle_blast", "humvee_wreck"})
      while (vx::game_object* o = world.find(left)) world.destroy_immediate(*o);
    GameManager::heli_destroyed = GameManager::humvee_destroyed = 0;
  }
}

TEST_F(vehicle_fight, the_spawn_id_names_the_hover_or_stop_point_and_an_id_outside_the_list_draws_one) {
  const std::vector<vec3> at = {{-50, 30, 120}, {0, 30, 140}, {50, 30, 120}};
  const std::vector<vx::transform*> hover = points(tags::heli_dest_pos, at);
  const std::vector<vx::transform*> stop = points(tags::humvee_end_pos, at);
  struct row {
    int id;
    /// -1: any of the points.
    int expected;
  };
  // The list has three points, so ids 0 to 2 name one. The other rows lie below it, well past it,
  // and at 3, the first id past the end.
  for (row r : {row{2, 2}, row{0, 0}, row{-1, -1}, row{5, -1}, row{3, -1}}) {
    SCOPED_TRACE("spawn id " + std::to_string(r.id));
    auto& heli = bare<heli_controller>({0, 30, 400});
    auto& car = bare<humvee_controller>({0, 0, 400});
    // The id has to arrive before the first step, because the target is already checked right
    // after it.
    heli.my_spawn_id(r.id);
    car.set_spawn_id(r.id);
    world.step(frame);
    ASSERT_TRUE(heli.temp_target);
    int heli_at = -1, car_at = -1;
    // Turns each target back into an index, with -1 for no match. The helicopter keeps a reference
    // to the point, while the car keeps only a position, so the positions in `at` must differ from
    // each other.
    for (int i = 0; i < 3; ++i) {
      if (heli.temp_target.get() == hover[static_cast<size_t>(i)]) heli_at = i;
      if (car.target_point == stop[static_cast<size_t>(i)]->position()) car_at = i;
    }
    if (r.expected >= 0) {
      EXPECT_EQ(heli_at, r.expected);
      EXPECT_EQ(car_at, r.expected);
    } else {
      EXPECT_GE(heli_at, 0) << "the helicopter draws one of the hover points";
      EXPECT_GE(car_at, 0) << "the car draws one of the stop points";
    }
    EXPECT_TRUE(heli.flying);
    EXPECT_TRUE(car.is_moving);
    world.destroy_immediate(heli.object());
    world.destroy_immediate(car.object());
  }
}

TEST_F(vehicle_fight, without_hover_or_stop_points_a_vehicle_stays_where_it_was_made_and_fires) {
  // Turned by 180 degrees it already looks towards the player's side and only has to dip: he is 20
  // lower at a distance of 210, about 5 degrees.
  auto& heli = bare<heli_controller>({0, 30, 150}, vx::quat::euler(0, 180, 0));
  auto& car = bare<humvee_controller>({20, 0, 150});
  world.step(frame);
  EXPECT_FALSE(heli.flying);
  EXPECT_TRUE(firing(car)) << "the car opens fire at once";
  // The limit of 600 frames, ten seconds of game time, ends the loop if the gun never opens up.
  for (int i = 0; i < 60 * 10 && !firing(heli); ++i) world.step(frame);
  EXPECT_TRUE(firing(heli)) << "the helicopter turns to the player and opens fire";
  EXPECT_EQ(heli.transform().position(), (vec3{0, 30, 150}));
  EXPECT_EQ(car.transform().position(), (vec3{20, 0, 150}));
}

TEST_F(vehicle_fight, a_helicopter_flies_to_its_hover_point_and_fires_only_once_it_faces_the_player) {
  const vec3 hover_at{0, 40, 100};
  points(tags::heli_dest_pos, {hover_at});
  // It comes in from the side, so on arrival it still looks across the player's line, not at him.
  auto& heli = bare<heli_controller>({300, 40, 100}, vx::quat::euler(0, -90, 0));
  heli.my_spawn_id(0);
  // The cosine of the angle between the nose and the line to the player: 1 is straight at him, 0
  // across. The limits below, 0.9 and 0.999, are about 26 and 2.6 degrees.
  const auto facing = [&] {
    return vx::dot(vx::normalize(player_at - heli.transform().position()), heli.transform().forward());
  };
  float facing_before_fire = -1;
  for (int i = 0; i < 60 * 120 && !firing(heli); ++i) {
    // Taken before the step, so when the loop ends it holds the aim from just before the frame in
    // which the gun opened up.
    facing_before_fire = facing();
    world.step(frame);
    if (heli.flying) {
      EXPECT_FALSE(firing(heli)) << "fired while still flying in";
    }
  }
  ASSERT_TRUE(firing(heli)) << "never opened fire";
  EXPECT_LT(vx::distance(heli.transform().position(), hover_at), heli_controller::arrival_distance + 1);
  EXPECT_GT(facing_before_fire, 0.9f) << "it opened fire before it had turned to the player";
  EXPECT_GT(facing(), 0.999f) << "it faces the player exactly when it fires";
  const vec3 parked = heli.transform().position();
  world.step_frames(120, frame);
  EXPECT_EQ(heli.transform().position(), parked) << "it hovers while firing";
}

TEST_F(vehicle_fight, an_armoured_car_halts_within_its_stopping_distance_at_the_next_check) {
  const vec3 stop_at{0, 0, 100};
  points(tags::humvee_end_pos, {stop_at});
  auto& car = bare<humvee_controller>({0, 0, 0});
  car.set_spawn_id(0);
  world.step(frame);
  const float d = car.stopping_distance;
  EXPECT_GE(d, 5);
  EXPECT_LE(d, 14);
  EXPECT_EQ(d, static_cast<float>(static_cast<int>(d))) << "a whole number of metres";
  // If d is 8 the car stands 8.5 short of the stop point. It must cover less than the spare 0.5
  // during the next 10 frames, which span two of its checks.
  car.transform().set_position(stop_at - vec3{0, 0, d + 0.5f});
  world.step_frames(10, frame);
  EXPECT_TRUE(car.is_moving) << "still short of its stopping distance";
  EXPECT_FALSE(firing(car));
  car.transform().set_position(stop_at - vec3{0, 0, d});
  int frames = 0;
  // The cap of 20 frames keeps a car that never halts from hanging the test; the expectations
  // after the loop then report it.
  while (car.is_moving && frames < 20) {
    world.step(frame);
    ++frames;
  }
  EXPECT_FALSE(car.is_moving);
  EXPECT_LE(frames, 5) << "the check runs every 5th frame";
  EXPECT_TRUE(firing(car)) << "a stopped car opens fire";
}

TEST_F(vehicle_fight, rifle_hits_do_a_vehicle_no_harm_and_it_falls_only_below_zero_health) {
  auto& heli = bare<heli_controller>({0, 30, 150});
  world.step(frame);
  // These 20 hits would add up to 10000 points if rifle damage counted, so unchanged health shows
  // that the message is ignored.
  for (int shot = 0; shot < 20; ++shot) world.send_message(heli.object(), msg::damage_is, 500.0f);
  EXPECT_EQ(heli.total_health, heli_controller::start_health);
  // One hit for the full starting health of 24. Health is read without a step in between, since
  // the message takes effect as it is sent.
  world.send_message(heli.object(), msg::damage, 24);
  EXPECT_EQ(heli.total_health, 0) << "at exactly 0 it still flies";
  EXPECT_EQ(GameManager::heli_destroyed, 0);
}

}  // namespace
