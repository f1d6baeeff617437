/*
 * Damages a placeholder vehicle by message and checks the two results of its destruction: the
 * static counter of its kind goes up, and an explosion and smoke appear where it stood. Each test
 * makes its own vehicle, sets its fields, steps once and only then sends damage. The effects are
 * then followed through simulated time to see which is removed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "game/enemies/placeholder_vehicle.h"
#include "game/mission/GameManager.h"
#include "game/mission/shared_state.h"
#include "game/profile/vocabulary.h"

using namespace game;

namespace {

class placeholders : public ::testing::Test {
 protected:
  vx::runtime world;
};

// Damage adds up across messages: 299 and then 1 reach the 300 that the test below deals in a
// single blow.
TEST_F(placeholders, vehicles_count_on_their_own_counter) {
  struct row {
    const char* kind;
    int heli, humvee;
  };
  for (row r : {row{"heli", 1, 0}, row{"humvee", 0, 1}}) {
    // Clears the static counters so each kind is judged from zero.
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
  vx::install_assets(std::make_unique<vx::asset_db>("/nonexistent"));
  vx::assets().add_text("prefabs/boom.json", R"({"name": "boom"})");
  vx::assets().add_text("prefabs/smoke.json", R"({"name": "smoke"})");
  vx::game_object& v = world.create_object("vehicle");
  // The odd rotation makes the later identity check meaningful: the effects copy the place, never
  // the tilt.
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
  // Refs turn false when their object is destroyed, so they can be asked after the 3.33 s of
  // stepping, when a raw pointer to the explosion would dangle.
  vx::ref<vx::game_object> boom_ref(*boom), smoke_ref(*smoke);
  world.step_frames(200, 1.0f / 60);
  EXPECT_FALSE(boom_ref) << "the explosion is removed after 3 s";
  EXPECT_TRUE(smoke_ref) << "the smoke removes itself when it has burnt out";
  vx::install_assets(nullptr);
}

}  // namespace
