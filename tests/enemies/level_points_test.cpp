// The points a soldier reads by his spawn id are the ones laid out around the start he was placed at, on every
// level, whichever start the level's list begins with.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/enemies/dest_positions.h"
#include "game/mission/array_class_of_trans.h"
#include "game/mission/array_start_pos.h"
#include "game/mission/class_of_trans.h"
#include "game/profile/vocabulary.h"

namespace {

/// The map tools place a start's patrol points and its attack point within these distances of it.
constexpr float route_reach = 11.5f;
constexpr float attack_reach = 9.5f;

float across(vx::vec3 a, vx::vec3 b) { return vx::vec3{a.x - b.x, 0, a.z - b.z}.length(); }

TEST(level_points, every_spawn_id_reads_the_route_and_attack_point_of_its_own_start) {
  for (int level = 1; level <= 90; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    vx::runtime world;
    world.create_object("player").set_tag(game::tags::Player);
    vx::game_object& env = vx::instantiate(world, vx::assets().get<vx::prefab>("levels/level_" + std::to_string(level)));
    const auto& starts = env.get_component<game::array_start_pos>()->array_enemy_pos;
    const auto* routes = world.find_with_tag(game::tags::dest_wand)->get_component<game::array_class_of_trans>();
    const auto* attacks = world.find_with_tag(game::tags::dest_pos)->get_component<game::dest_positions>();
    ASSERT_EQ(routes->class_of_trans_array.size(), starts.size());
    for (size_t id = 0; id < starts.size(); ++id) {
      const vx::vec3 start = starts[id]->position();
      for (const auto& p : routes->class_of_trans_array[id]->trasn)
        EXPECT_LT(across(p->position(), start), route_reach) << "route of spawn id " << id;
      const vx::transform* attack = attacks->attack_point(static_cast<int>(id));
      ASSERT_TRUE(attack) << "spawn id " << id;
      EXPECT_LT(across(attack->position(), start), attack_reach) << "attack point of spawn id " << id;
    }
  }
}

}  // namespace
