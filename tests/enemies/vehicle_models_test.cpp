// The vehicle templates as built from content: they load cleanly, take the messages sent to them, the
// helicopter's rotors spin about the right axes, and a destroyed vehicle leaves its explosion and smoke behind.
#include <gtest/gtest.h>

#include <utility>

#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "game/mission/GameManager.h"
#include "game/profile/vocabulary.h"

using namespace game;

namespace {

using vx::vec3;

constexpr float frame = 1.0f / 60;

class vehicle_models : public ::testing::Test {
 protected:
  // The counters are static, so kills from tests that ran earlier in the same process would
  // otherwise show up in the totals checked here.
  void SetUp() override {
    GameManager::heli_destroyed = 0;
    GameManager::humvee_destroyed = 0;
  }
  vx::game_object& place(const char* key, vec3 at = {}, vx::quat turn = vx::quat::identity()) {
    return vx::instantiate(world, vx::assets().get<vx::prefab>(key), at, turn);
  }
  vx::runtime world;
};

// Compares axis by axis, so the tolerance bounds each coordinate and not the distance between the
// two points.
void expect_near(vec3 a, vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(vehicle_models, every_vehicle_builds_without_complaint) {
  for (const char* key : {"vehicles/helicopter", "vehicles/humvee", "vehicles/convoy_car", "vehicles/jet"}) {
    SCOPED_TRACE(key);
    // The capture begins before the template is built, so complaints from loading count as well as
    // those from the five frames. A new one for each key keeps the counts apart.
    vx::log_capture log;
    place(key, {0, 0, 0});
    world.step_frames(5, frame);
    EXPECT_EQ(log.count(vx::log_level::error) + log.count(vx::log_level::warning), 0);
  }
}

TEST_F(vehicle_models, receive_the_rifles_hit_and_the_spawn_id_without_taking_damage_from_the_rifle) {
  // The spawner names a helicopter's hover point with "my_spawn_id" and a car's stop with "set_spawn_id".
  for (auto [key, spawn_id] : {std::pair{"vehicles/helicopter", msg::my_spawn_id},
                               std::pair{"vehicles/humvee", msg::set_spawn_id}}) {
    SCOPED_TRACE(key);
    vx::log_capture log;
    vx::game_object& vehicle = place(key, {0, 0, 0});
    const vx::ref<vx::game_object> alive(vehicle);
    // Sent before the first step, as a spawner does right after making the vehicle. This world
    // holds no point lists, and id 1 must still raise no error.
    world.send_message(vehicle, spawn_id, 1);
    world.step(frame);
    // Five hits of 100 would destroy either vehicle if rifle damage counted.
    for (int shot = 0; shot < 5; ++shot) world.send_message(vehicle, msg::damage_is, 100.0f);
    world.step(frame);
    EXPECT_TRUE(alive) << "the rifle has no effect on vehicles";
    EXPECT_EQ(GameManager::heli_destroyed + GameManager::humvee_destroyed, 0);
    EXPECT_EQ(log.count(vx::log_level::error), 0) << (log.entries().empty() ? "" : log.entries().front().text);
  }
}

TEST_F(vehicle_models, the_main_rotor_turns_flat_about_the_mast_and_the_tail_rotor_about_the_tail_axis) {
  // A banked helicopter: the rotors must keep to its own axes, not the world's.
  vx::game_object& heli = place("vehicles/helicopter", {0, 30, 0}, vx::quat::euler(0, 40, 15));
  vx::transform& main = *heli.transform().find("main_rotor");
  vx::transform& tail = *heli.transform().find("tail_rotor");
  const vx::quat main_before = main.rotation(), tail_before = tail.rotation();
  world.step_frames(7, frame);
  // Each rotor is checked in two ways. Its spin axis, local forward for the main rotor and local
  // right for the tail, must stay on the helicopter's own axis, while a direction across that axis
  // must have moved.
  expect_near(main.rotation() * vec3::forward(), heli.transform().up());  // the spin axis stays the mast
  expect_near(tail.rotation() * vec3::right(), heli.transform().right());
  // The angle between two directions cannot show whole turns: a rotor that ends within 20 degrees
  // of a full turn after these 7 frames would fail as well, so a change of spin speed may need
  // another frame count.
  EXPECT_GT(vx::angle(main_before * vec3::right(), main.rotation() * vec3::right()), 20.0f) << "the main rotor stands";
  EXPECT_GT(vx::angle(tail_before * vec3::up(), tail.rotation() * vec3::up()), 20.0f) << "the tail rotor stands";
  // At time scale 0 the steps still run but no game time passes, so the rotation must stay exactly
  // equal, not just close.
  world.set_time_scale(0);
  const vx::quat paused = main.rotation();
  world.step_frames(7, frame);
  EXPECT_EQ(main.rotation(), paused) << "rotors hold while the game is paused";
}

TEST_F(vehicle_models, destroyed_vehicles_leave_an_explosion_and_a_burning_wreck) {
  for (const char* key : {"vehicles/helicopter", "vehicles/humvee"}) {
    SCOPED_TRACE(key);
    vx::game_object& v = place(key, {20, 0, 40});
    world.step(frame);
    world.send_message(v, msg::damage, 1000);
    world.step(frame);
    for (const char* effect : {"explosion", "smoke"}) {
      vx::game_object* e = world.find(effect);
      ASSERT_TRUE(e) << "no " << effect;
      expect_near(e->transform().position(), {20, 0, 40});
      // Both vehicles stand at the same place and effects are found by name alone, so the
      // helicopter's leftovers would pass for the car's unless they are gone before the next
      // round.
      world.destroy(*e);
    }
    world.step(frame);
  }
  // Nothing resets the counts between the two vehicles, so 1 and 1 also shows that neither kill
  // went to the other's counter.
  EXPECT_EQ(GameManager::heli_destroyed, 1);
  EXPECT_EQ(GameManager::humvee_destroyed, 1);
}

}  // namespace
