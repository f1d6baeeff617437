// In play on the real mission scene: a player who stands idle while a helicopter fires at him loses
// health until the mission is lost and the failure panel shows.
#include <gtest/gtest.h>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/enemy_spawner.h"
#include "game/mission/mission_entry.h"
#include "game/mission/player_queries.h"
#include "game/player/player_damage_controller.h"
#include "game/profile/vocabulary.h"
#include "tests/support/ui_tap.h"

namespace {

using namespace game;

constexpr float frame = 1.0f / 60;

TEST(idle_under_fire, health_falls_until_the_mission_is_lost_and_the_failure_panel_shows) {
  vx::runtime world;
  vx::scene_manager scenes(world);
  vx::player_prefs::install(vx::player_prefs::open(":memory:"));
  vx::register_build_scenes(scenes, vx::assets());
  start_mission(scenes, 16);
  InGameGUI& hud = *world.find_with_tag(tags::ingamegui)->get_component<InGameGUI>();
  for (int i = 0; i < 60 * 30 && !hud.mission_objective_panel->active_self(); ++i) world.step(frame);
  test_support::tap(world, *hud.mission_objective_panel->transform().find("ok_button"), frame);

  // The spawner's own call for a helicopter, as after a wave.
  world.find_with_tag(tags::enemy_spawner)->get_component<enemy_spawner>()->make_heli();
  auto& body = *world.find_with_tag(tags::Player)->get_component<player_damage_controller>();
  int lowest = hud.player_health, drops = 0;
  for (int i = 0; i < 60 * 120 && mission_state(world) == mission_outcome::playing; ++i) {
    world.step(frame);
    EXPECT_LE(hud.player_health, lowest) << "nothing heals an idle player";
    if (hud.player_health < lowest) ++drops;
    lowest = hud.player_health;
  }
  EXPECT_EQ(mission_state(world), mission_outcome::lost);
  EXPECT_TRUE(body.is_player_dead);
  EXPECT_EQ(hud.player_health, 0);
  EXPECT_GT(drops, 5) << "health falls hit by hit";
  for (int i = 0; i < 120 && !hud.level_fail_panel->active_in_hierarchy(); ++i) world.step(frame);
  EXPECT_TRUE(hud.level_fail_panel->active_in_hierarchy());
  EXPECT_FALSE(hud.level_success_panel->active_in_hierarchy());
}

}  // namespace
