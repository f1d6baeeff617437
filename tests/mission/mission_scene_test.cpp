// A mission frame written as content, with every configured field set by its registered name, played
// from loading to a won end.
#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/array_class_of_trans.h"
#include "game/profile/vocabulary.h"
#include "mission_fixture.h"

namespace mission_test {
namespace {

using game::GameManager;
namespace tags = game::tags;

// The content names its prefabs with "prefab:" and its own objects by path: "@/mission/place" is
// an object, "@/mission/hud:InGameGUI" a component on one. The test plays level_no 1, and the
// lists kept per level have two entries, so it is entry 1 that shows in play: prefab:level_1
// stands at "place", with one humvee on the way.
constexpr const char* frame_json = R"({"name": "mission", "children": [
  {"name": "hud", "tag": "ingamegui", "components": [
    {"type": "InGameGUI", "Mode": 0, "can_fire": false, "should_show_crosshair": false, "red_cross_hair": false,
     "total_level_rockets": 0, "rocket_remaining": 0, "time_remain": 0},
    {"type": "GameManager"}, {"type": "message_probe"}]},
  {"name": "spawner", "tag": "enemy_spawner", "components": [
    {"type": "enemy_spawner", "number_of_waves": [0, 1], "max_number_of_waves": [0, 3], "min_enemies": 0,
     "soldier_template": "prefab:soldier", "number_of_humvees": [0, 1], "humvee_template": "prefab:humvee",
     "number_of_helis": [0, 1], "heli_template": null}]},
  {"name": "place", "position": [0, 0, 100]},
  {"name": "banner"},
  {"name": "starter", "components": [
    {"type": "game_starter", "play_it_is": false, "env_array": ["", "prefab:level_1"],
     "env_array_pos": [null, "@/mission/place"], "enemy_templates": ["prefab:soldier"],
     "start_objs": ["@/mission/banner"], "gui_script": "@/mission/hud:InGameGUI"}]},
  {"name": "countdown", "components": [{"type": "time_controller", "total_time": 90}]},
  {"name": "look", "components": [
    {"type": "env_start_meta", "skyboxes": [], "ambient_color": [[0.1, 0.2, 0.3]], "public_seq_array": [0, 0],
     "random_after_no": 0, "start_effects_type": 0, "fog_intial_value": 0.002, "fog_final_value": 0.003,
     "fog_value": 0, "dir_light": null},
    {"type": "env_component_toner"},
    {"type": "Spawner", "ObjectSpawn": null, "parent": null, "TimeSpawn": 20, "ObjectCount": 0, "Radiun": 2}]},
  {"name": "humvee_points", "tag": "humvee_spawn_pos", "components": [{"type": "class_of_trans", "trasn": ["@gate"]}],
   "children": [{"name": "gate", "position": [-30, 0, 0]}]},
  {"name": "heli_points", "tag": "heli_spawn_pos", "components": [{"type": "class_of_trans", "trasn": ["@pad"]}],
   "children": [{"name": "pad", "position": [0, 40, 0]}]},
  {"name": "routes", "tag": "dest_wand", "components": [
    {"type": "array_class_of_trans", "class_of_trans_array": ["@/mission/heli_points:class_of_trans"]}]}
]})";

class content_mission : public mission_world {
 protected:
  /// Retags every living soldier as dead and counts the kills, as soldier deaths do.
  void kill_everyone() {
    // The new tag takes a soldier out of the next search, so calling this every frame counts each
    // death once.
    for (vx::game_object* s : world.find_all_with_tag(tags::enemy_soldier)) {
      s->set_tag(tags::dead_soldier);
      ++GameManager::soldier_killed;
    }
  }
};

// The first checks run before any step, because instantiating the mission already builds the level
// and its starting soldiers. Then come one frame to start, the kills until the waves are done, a
// stretch where the vehicles hold back the end, and the win.
TEST_F(content_mission, plays_from_loading_to_a_win_once_soldiers_waves_and_vehicles_are_done) {
  add_prefab("soldier", probe_json("soldier", "enemy_soldier"));
  add_prefab("humvee", probe_json("humvee", "Enemy"));
  // The two spawn points lie at (0, 0, 5) and (10, 0, 5), and the test expects one starting
  // soldier for each.
  add_prefab("level_1", level_json("level_1", 2, {0, 0}, R"("is_simple_level": true)"));
  // The level number must be set before the mission is instantiated, as the level is chosen while
  // that call runs.
  GameManager::level_no = 1;
  vx::game_object& mission = vx::instantiate(world, *add_prefab("mission", frame_json));
  auto* gui = mission.transform().find("hud")->object().get_component<game::InGameGUI>();
  auto* routes = mission.transform().find("routes")->object().get_component<game::array_class_of_trans>();
  ASSERT_EQ(routes->class_of_trans_array.size(), 1u);
  EXPECT_TRUE(routes->class_of_trans_array[0]);
  // 100 is the z of "place", entry 1 of env_array_pos; a level left at the origin would fail here.
  EXPECT_EQ(world.find_with_tag(tags::env)->transform().position().z, 100.0f);
  EXPECT_EQ(events_named("soldier").size(), 2u) << "the starting soldiers";
  EXPECT_EQ(game::enemy_spawner::max_rockets, 2);

  world.step(frame);
  EXPECT_EQ(gui->Mode, 0);
  EXPECT_FALSE(mission.transform().find("banner")->object().active_self());
  EXPECT_FALSE(mission.transform().find("countdown")->object().active_self()) << "level 1 is not timed";
  kill_everyone();
  // Killing after every step clears each wave as it appears. The limit of 60 frames, one second of
  // play, ends the loop if the waves do not complete, and the assertion after it reports that.
  for (int i = 0; i < 60 && !GameManager::waves_completed; ++i) {
    world.step(frame);
    kill_everyone();
  }
  ASSERT_TRUE(GameManager::waves_completed);
  EXPECT_EQ(GameManager::soldier_killed, 4) << "two starting soldiers and a wave of two";
  EXPECT_EQ(events_named("humvee").size(), 1u);

  world.step_frames(30, frame);
  EXPECT_FALSE(gui->is_game_ended) << "the helicopter and the humvee still count";
  // Nothing in this scene destroys vehicles, so the test sets the counters itself. Each goes to 1,
  // matching entry 1 of number_of_helis and number_of_humvees; the helicopter counts although its
  // template is null.
  GameManager::heli_destroyed = 1;
  GameManager::humvee_destroyed = 1;
  world.step_frames(40, frame);
  // The frames run on after the win, so a count of one also shows that the end is announced a
  // single time.
  EXPECT_EQ(events_named("game_is_ended(won)").size(), 1u);
  EXPECT_TRUE(gui->game_status);
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

}  // namespace
}  // namespace mission_test
