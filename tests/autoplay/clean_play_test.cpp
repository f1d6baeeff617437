// Ordinary play logs no error: a player who alarms the enemy, misses and fires at the vehicles on the real
// mission scene, and the bot's runs of levels of several kinds through the game's executable.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/mission_entry.h"
#include "game/mission/player_queries.h"
#include "game/player/player_damage_controller.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "tests/support/ui_tap.h"

#include "tests/support/run_command.h"

namespace {

using namespace game;

constexpr float frame = 1.0f / 60;

// The real mission scene at one level, past the opening pan and its objective, the player's rifle in hand.
class mission_in_hand {
 public:
  explicit mission_in_hand(int level) : scenes_(world) {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::register_build_scenes(scenes_, vx::assets());
    start_mission(scenes_, level);
    InGameGUI& hud = *world.find_with_tag(tags::ingamegui)->get_component<InGameGUI>();
    for (int i = 0; i < 60 * 30 && !hud.mission_objective_panel->active_self(); ++i) world.step(frame);
    test_support::tap(world, *hud.mission_objective_panel->transform().find("ok_button"), frame);
  }

  Gun& gun() { return *world.find_with_tag(tags::Player)->get_component<GunHanddle>()->CurrentGun; }

  // Turns the view onto `target` once the rifle can fire, fires, and returns what the shot's ray met.
  vx::game_object* shoot_at(vx::vec3 target) {
    return shoot_at_moving([target] { return target; });
  }

  // The same at a target that moves: where it is is asked once the rifle is ready.
  vx::game_object* shoot_at_moving(const std::function<vx::vec3()>& where) {
    Gun& g = gun();
    for (int i = 0; i < 600 && !ready(g); ++i) world.step(frame);
    EXPECT_TRUE(ready(g)) << "the rifle never came back to ready";
    const vx::vec3 target = where();
    vx::camera& view = *vx::camera::main();
    view.transform().set_rotation(vx::quat::look_rotation(target - view.transform().position()));
    const vx::ray r = view.screen_point_to_ray({g.screen_width_mid, g.screen_height_mid, 0});
    vx::raycast_hit hit;
    const bool met =
        vx::physics::raycast(r.origin, r.direction, Gun::shot_range, vx::layers::all_except(Gun::ignored_layer), hit);
    g.Shoot();
    world.step(frame);
    return met ? hit.object : nullptr;
  }

  vx::runtime world;

 private:
  bool ready(const Gun& g) const {
    return g.gunState == Gun::ready && g.AmmoIn > 0 && world.time() > g.timefire + g.FireRate;
  }

  vx::scene_manager scenes_;
};

vx::vec3 chest_of(const vx::game_object& soldier) { return soldier.transform().position() + vx::vec3{0, 1.2f, 0}; }

TEST(clean_play, a_player_who_alarms_the_enemy_misses_and_fires_at_vehicles_logs_no_error) {
  vx::log_capture log;
  mission_in_hand m(16);  // simple: two waves, then a humvee and a helicopter

  for (int i = 0; i < 600 && !m.world.find_with_tag(tags::enemy_soldier); ++i) m.world.step(frame);
  for (vx::game_object* soldier : m.world.find_all_with_tag(tags::enemy_soldier)) {
    if (Gun::flag_alarmed) break;
    m.shoot_at(chest_of(*soldier));
  }
  ASSERT_TRUE(Gun::flag_alarmed) << "no soldier could be hit";

  const vx::vec3 eye = vx::camera::main()->transform().position();
  const vx::vec3 ground_ahead = eye + vx::vec3{0, -eye.y, 30};
  for (int miss = 0; miss < 2; ++miss) {
    vx::game_object* met = m.shoot_at(ground_ahead);
    ASSERT_TRUE(met) << "the ground ahead must stop the shot";
    EXPECT_FALSE(met->transform().root().object().compare_tag(tags::enemy_soldier));
  }
  EXPECT_EQ(m.gun().cons_bullet_miss, 0) << "the second miss after the alarm costs health and starts the count again";

  // The vehicles fire back; armour keeps the player alive until they are in place and in sight.
  m.world.find_with_tag(tags::Player)->get_component<player_damage_controller>()->overall_damage = -100000;
  const auto all_in_sight = [&m] {
    const std::vector<target_vehicle> vehicles = living_vehicles(m.world);
    return vehicles.size() == 2 &&
           std::all_of(vehicles.begin(), vehicles.end(), [](const target_vehicle& v) { return v.in_sight; });
  };
  for (int i = 0; i < 60 * 90 && !all_in_sight(); ++i) {
    for (vx::game_object* soldier : m.world.find_all_with_tag(tags::enemy_soldier))
      m.world.send_message(*soldier, msg::damage_is, 100.0f);
    m.world.step(frame);
  }
  int vehicles_hit = 0;
  for (vx::game_object* vehicle : m.world.find_all_with_tag(tags::Enemy)) {
    const vx::ref<vx::game_object> alive(*vehicle);
    vx::game_object* met =
        m.shoot_at_moving([&] { return alive ? alive->get_component<vx::collider>()->bounds().center() : vx::vec3{}; });
    if (met && &met->transform().root().object() == vehicle) ++vehicles_hit;
    EXPECT_TRUE(alive) << "the rifle has no effect on vehicles";
  }
  EXPECT_GT(vehicles_hit, 0) << "no vehicle stood in the line of fire";
  EXPECT_EQ(GameManager::heli_destroyed + GameManager::humvee_destroyed, 0);

  m.world.step_frames(60, frame);
  std::string errors;
  for (const vx::log_capture::entry& e : log.entries())
    if (e.level == vx::log_level::error) errors += e.text + "\n";
  EXPECT_EQ(errors, "");
}

using run_result = test_support::command_result;

// Runs the executable with `args`, keeping what it prints on standard output; standard error goes to the
// test's own, where any error line shows.
run_result run_vantorix(const std::string& args) { return test_support::run_vantorix(args); }

TEST(clean_play, the_bot_plays_levels_of_each_kind_without_an_error) {
  // A simple level it wins, and a timed level with vehicles it plays until the frame limit.
  for (int level : {1, 45}) {
    const run_result r = run_vantorix("--headless --autoplay --frames 3600 --seed 1 --profile :memory: --level " +
                                      std::to_string(level));
    EXPECT_EQ(r.exit_code, 0) << "level " << level << " logged an error: " << r.out;
  }
  for (int level : {30, 60}) {  // an agent level and a timed one, left to themselves
    const run_result r = run_vantorix("--headless --frames 600 --profile :memory: --level " + std::to_string(level));
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(nlohmann::json::parse(r.out).at("errors"), 0) << "level " << level;
  }
}

}  // namespace
