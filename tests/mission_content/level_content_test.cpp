// Every one of the 90 level prefabs, built into a fresh world: it still says what its line of the level
// table says, and it carries what its kind needs (start positions for its soldiers, routes and attack
// points for every spawn id, enough reservable points, vehicle and agent points, a time limit).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/content/prefab.h"
#include "engine/core/runtime.h"
#include "game/mission/array_class_of_trans.h"
#include "game/mission/array_start_pos.h"
#include "game/mission/class_of_trans.h"
#include "tests/mission_content/content_probe.h"
#include "tests/mission_content/level_table.h"

namespace mission_content {
namespace {

using vx::vec3;

/// One level instantiated into its own world, beside a stand-in for the player it places.
struct built_level {
  explicit built_level(const table_level& row)
      : prefab(vx::assets().get<vx::prefab>("levels/level_" + std::to_string(row.level))) {
    // The tag has to be set before the level is instantiated: the world is never stepped here, so
    // the level finds and places the player while it is being built.
    player.set_tag(vx::name("Player"));
    root = &vx::instantiate(world, *prefab);
    level = root->get_component<game::array_start_pos>();
    // Throwing lets for_each_level report the level as not buildable and go on to the next one.
    if (!level) throw std::runtime_error("the level root has no array_start_pos");
  }

  // Finds a tagged point list, throwing with the tag in the message. The checks call it outside
  // the try block in for_each_level, so a throw here ends the whole test, not just this level.
  game::class_of_trans& points(const char* tag) {
    vx::game_object* o = world.find_with_tag(vx::name(tag));
    if (!o) throw std::runtime_error(std::string("no object tagged \"") + tag + "\"");
    auto* c = o->get_component<game::class_of_trans>();
    if (!c) throw std::runtime_error(std::string("the object tagged \"") + tag + "\" has no class_of_trans");
    return *c;
  }

  vx::asset_ref<vx::prefab> prefab;
  // Declared before player, which is created from it.
  vx::runtime world;
  vx::game_object& player = world.create_object("player");
  vx::game_object* root = nullptr;
  game::array_start_pos* level = nullptr;
};

/// Where a map prefab stands its player, read from the prefab itself.
vec3 map_player_start(const std::string& map) {
  const vx::template_tree& tree = vx::assets().get<vx::prefab>("maps/" + map)->tree();
  for (const vx::object_template& o : tree.objects)
    if (o.name == "player_start" && o.parent == tree.roots.front()) return o.position;
  throw std::runtime_error("maps/" + map + " has no player_start");
}

// An empty list counts as not set, so callers need no separate check for emptiness.
bool all_set(const std::vector<vx::ref<vx::transform>>& list) {
  for (const auto& t : list)
    if (!t) return false;
  return !list.empty();
}

// Runs a check on each row of the table, with one world alive at a time because each is destroyed
// at the end of its turn. The trace puts level, kind and map into every failure message.
template <class F>
void for_each_level(F&& check) {
  for (const table_level& row : level_table()) {
    SCOPED_TRACE("level " + std::to_string(row.level) + " (" + row.kind + " on " + row.map + ")");
    std::unique_ptr<built_level> built;
    try {
      built = std::make_unique<built_level>(row);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "level " << row.level << " does not build: " << e.what();
      continue;
    }
    // An ASSERT that fails inside the check returns from that lambda only, so the remaining levels
    // are still examined.
    check(row, *built);
  }
}

TEST(level_content, every_level_says_what_its_line_of_the_table_says) {
  ASSERT_EQ(level_table().size(), 90u);
  for_each_level([](const table_level& row, built_level& b) {
    const game::array_start_pos& l = *b.level;
    EXPECT_EQ(b.root->tag(), vx::name("env"));
    EXPECT_EQ(b.root->name(), "level_" + std::to_string(row.level));
    EXPECT_EQ(l.is_prisonor_level, row.timed());
    EXPECT_EQ(l.is_simple_level, row.simple());
    EXPECT_EQ(l.multiple_agent, row.multiple_agent());
    EXPECT_EQ(l.is_escape_mission, row.escape());
    EXPECT_EQ(l.total_time, static_cast<float>(row.time));
    EXPECT_EQ(l.level_elements, row.elements);
    // The limits travel in a vec3 as maximum, minimum, start, in that order; the pitch limits
    // below use the same order with 0 in the last place.
    EXPECT_EQ(l.rot_x_limits, (vec3{row.yaw_max, row.yaw_min, row.yaw_start}));
    EXPECT_EQ(l.rot_y_limits, (vec3{row.pitch_max, row.pitch_min, 0}));
    EXPECT_EQ(l.should_not_fog, row.thin_fog);
    EXPECT_EQ(l.mission_text, row.objective);
    ASSERT_TRUE(l.player_start_pos) << "no player start";
    // The start position is read from the map prefab the table names, so a level built on another
    // map shows up here.
    EXPECT_EQ(l.player_start_pos->position(), map_player_start(row.map)) << "not built on " << row.map;
    EXPECT_EQ(b.player.transform().position(), l.player_start_pos->position()) << "the player was not placed";
    ASSERT_FALSE(l.array_enemy_pos.empty());
    ASSERT_TRUE(l.array_enemy_pos[0]);
    // The first start position must be the one the table names, with its number padded to two
    // digits: 7 gives start_07 and 12 gives start_12.
    EXPECT_EQ(l.array_enemy_pos[0]->object().name(),
              "start_" + std::string(row.first < 10 ? "0" : "") + std::to_string(row.first));
  });
}

TEST(level_content, every_level_has_what_its_kind_needs) {
  for_each_level([](const table_level& row, built_level& b) {
    const game::array_start_pos& l = *b.level;
    // A spawn id is an index into array_enemy_pos, and the same index picks the patrol route and
    // the attack point below.
    const auto spawn_ids = l.array_enemy_pos.size();
    ASSERT_TRUE(all_set(l.array_enemy_pos)) << "a soldier start position is missing";
    EXPECT_GE(spawn_ids, row.elements.size()) << "starting soldiers would share a start position";
    EXPECT_EQ(b.world.find_all_with_tag(vx::name("env")).size(), 1u);

    // Waves use every start position, so every spawn id needs a patrol route and an attack point.
    vx::game_object* wand = b.world.find_with_tag(vx::name("dest_wand"));
    ASSERT_TRUE(wand) << "no object tagged \"dest_wand\"";
    auto* routes = wand->get_component<game::array_class_of_trans>();
    ASSERT_TRUE(routes) << "\"dest_wand\" has no array_class_of_trans";
    // Asserted rather than expected, because the loop below indexes the routes up to this count.
    ASSERT_GE(routes->class_of_trans_array.size(), spawn_ids) << "patrol routes do not cover every spawn id";
    for (size_t k = 0; k < spawn_ids; ++k) {
      ASSERT_TRUE(routes->class_of_trans_array[k]) << "no patrol route for spawn id " << k;
      EXPECT_GE(routes->class_of_trans_array[k]->trasn.size(), 2u) << "patrol route " << k << " is too short";
      EXPECT_TRUE(all_set(routes->class_of_trans_array[k]->trasn)) << "patrol route " << k << " has holes";
    }
    vx::game_object* dest = b.world.find_with_tag(vx::name("dest_pos"));
    ASSERT_TRUE(dest) << "no object tagged \"dest_pos\"";
    for (size_t k = 0; k < spawn_ids; ++k) {
      // Spawn id 3 looks for attack_points/attack_03; a missing object makes object_at throw with
      // that path.
      std::string name = std::string("attack_points/attack_") + (k < 10 ? "0" : "") + std::to_string(k);
      auto* attack = object_at(*dest, name).get_component<game::class_of_trans>();
      ASSERT_TRUE(attack && all_set(attack->trasn)) << "no attack point for spawn id " << k;
    }

    // Reservations are never given back, so every soldier the level can bring needs one of each.
    const auto most = static_cast<size_t>(row.soldiers_at_most());
    EXPECT_GE(child_positions(*wand, "wandering_points").size(), most) << "too few wandering points";
    EXPECT_GE(child_positions(*dest, "firing_points").size(), most) << "too few firing points";

    if (row.humvees > 0) {
      EXPECT_TRUE(all_set(b.points("humvee_spawn_pos").trasn));
      // The lists are paired by spawn id, so there may be spare stop points but never fewer than
      // spawn points. The helicopter lists below follow the same rule.
      EXPECT_GE(b.points("humvee_end_pos").trasn.size(), b.points("humvee_spawn_pos").trasn.size())
          << "a humvee spawn id has no stop point";
      EXPECT_TRUE(all_set(b.points("humvee_end_pos").trasn));
    }
    if (row.helis > 0) {
      EXPECT_TRUE(all_set(b.points("heli_spawn_pos").trasn));
      EXPECT_GE(b.points("heli_dest_pos").trasn.size(), b.points("heli_spawn_pos").trasn.size())
          << "a helicopter spawn id has no hover point";
      vx::game_object* chase = b.world.find_with_tag(vx::name("heli_wandering_pos"));
      ASSERT_TRUE(chase) << "no object tagged \"heli_wandering_pos\"";
      EXPECT_GE(chase->transform().child_count(), 2u) << "the chase loop needs waypoints";
    }
    if (row.has_agents()) {
      // One stop would leave the agents nowhere to walk to.
      EXPECT_GE(b.points("gentle_man_pos").trasn.size(), 2u) << "the agents' route needs two stops";
      EXPECT_TRUE(all_set(b.points("gentle_man_pos").trasn));
      EXPECT_TRUE(all_set(b.points("gentle_man_dest_pos").trasn)) << "no meeting places for the agents";
    }
    if (row.convoy()) {
      // object_at throws when a path is missing, so not throwing is the test for presence, and the
      // else branch turns it round to prove absence.
      EXPECT_NO_THROW(object_at(*b.root, "convoy_car")) << "the convoy car is missing";
      EXPECT_NO_THROW(object_at(*b.root, "map/convoy_route/car_stop")) << "the car has nowhere to stop";
    } else {
      EXPECT_THROW(object_at(*b.root, "convoy_car"), std::runtime_error) << "a convoy car on a level without one";
    }
    if (row.timed())
      EXPECT_TRUE(l.total_time >= 60 && l.total_time <= 300) << "time limit " << l.total_time;
    else
      EXPECT_EQ(l.total_time, 0.0f);
  });
}

TEST(level_content, soldiers_and_agents_stay_within_the_level_look) {
  for_each_level([](const table_level& row, built_level& b) {
    const game::array_start_pos& l = *b.level;
    const float yaw_max = l.rot_x_limits.x, yaw_min = l.rot_x_limits.y, yaw_start = l.rot_x_limits.z;
    const float pitch_max = l.rot_y_limits.x, pitch_min = l.rot_y_limits.y;
    ASSERT_LT(yaw_min, yaw_max);
    EXPECT_TRUE(yaw_start >= yaw_min && yaw_start <= yaw_max) << "the opening pan ends outside the limits";
    // The pitch range must include level sight strictly inside it and stop short of straight up
    // and down.
    ASSERT_TRUE(pitch_min < 0 && 0 < pitch_max && pitch_min > -90 && pitch_max < 90);
    const vec3 eye = l.player_start_pos->position() + vec3{0, eye_height, 0};
    // The vertical limits apply on level 1 and timed levels only; elsewhere the look keeps -60..60.
    const bool own_pitch = row.level == 1 || row.timed();
    for (const auto& start : l.array_enemy_pos) {
      vec3 chest = start->position() + vec3{0, chest_height, 0};
      // Angles run from the player's eye to the soldier's chest: on level ground 10 away, the 0.3
      // drop from 1.6 to 1.3 gives a pitch of about -1.7 degrees.
      float yaw = bearing(eye, chest), pitch = elevation(eye, chest);
      // bearing returns -180 to 180 and nothing is wrapped here, so the limits must use that range
      // too; a point at 190 degrees reads as -170.
      EXPECT_TRUE(yaw >= yaw_min && yaw <= yaw_max)
          << start->object().name() << " lies at yaw " << yaw << ", outside " << yaw_min << ".." << yaw_max;
      float lo = own_pitch ? pitch_min : -60, hi = own_pitch ? pitch_max : 60;
      EXPECT_TRUE(pitch >= lo && pitch <= hi)
          << start->object().name() << " lies at pitch " << pitch << ", outside " << lo << ".." << hi;
    }
    // Wandering soldiers and walking agents must not leave the part of the field the player can turn to.
    auto within_yaw = [&](const std::string& what, const std::vector<vec3>& points) {
      for (size_t i = 0; i < points.size(); ++i) {
        float yaw = bearing(eye, points[i]);
        EXPECT_TRUE(yaw >= yaw_min && yaw <= yaw_max)
            << what << " " << i << " lies at yaw " << yaw << ", outside " << yaw_min << ".." << yaw_max;
      }
    };
    within_yaw("wandering point", child_positions(*b.root, "map/dest_wand/wandering_points"));
    // Levels without agents are skipped, since child_positions would throw if the map had no such
    // container.
    if (row.has_agents()) within_yaw("agent route stop", child_positions(*b.root, "map/gentle_man_pos"));
  });
}

}  // namespace
}  // namespace mission_content
