#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "game/enemies/placeholder_soldier.h"
#include "game/enemies/placeholder_vehicle.h"
#include "game/mission/GameManager.h"
#include "game/profile/vocabulary.h"

using namespace game;

namespace {

class placeholders : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::soldier_killed = 0;
    GameManager::heli_destroyed = 0;
    GameManager::humvee_destroyed = 0;
  }
  vx::runtime world;
};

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
  world.step_frames(170, 1.0f / 60);
  EXPECT_TRUE(body);
  world.step_frames(20, 1.0f / 60);
  EXPECT_FALSE(body) << "removed 3 s after death";
}

TEST_F(placeholders, vehicles_count_on_their_own_counter) {
  struct row {
    const char* kind;
    int heli, humvee;
  };
  for (row r : {row{"heli", 1, 0}, row{"humvee", 0, 1}}) {
    SetUp();
    vx::game_object& v = world.create_object("vehicle");
    v.add_component<placeholder_vehicle>().kind = r.kind;
    world.step(1.0f / 60);
    world.send_message(v, msg::damage, 299);
    world.send_message(v, msg::damage, 1);
    EXPECT_EQ(GameManager::heli_destroyed, r.heli) << r.kind;
    EXPECT_EQ(GameManager::humvee_destroyed, r.humvee) << r.kind;
  }
}

}  // namespace
