// The combat content as the mission uses it: the weapon station on the real mission screen (offered only
// on levels that give rockets, its controls replacing the rifle's), and the guns the vehicle templates carry.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/instantiate.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/enemies/enemy_bullet_mover.h"
#include "game/enemies/enemy_weapon_controller.h"
#include "game/enemies/heli_controller.h"
#include "game/enemies/humvee_controller.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/enemy_spawner.h"
#include "game/mission/mission_entry.h"
#include "game/mission/player_queries.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/station/Damage.h"
#include "tests/support/ui_tap.h"

namespace mission_content {
namespace {

using namespace game;

constexpr float frame = 1.0f / 60;

// The mission scene at `level`, past its objective.
struct mission_on_screen {
  explicit mission_on_screen(int level) : scenes(world) {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::register_build_scenes(scenes, vx::assets());
    start_mission(scenes, level);
    hud = world.find_with_tag(tags::ingamegui)->get_component<InGameGUI>();
    for (int i = 0; i < 60 * 30 && !hud->mission_objective_panel->active_self(); ++i) world.step(frame);
    test_support::tap(world, *hud->mission_objective_panel->transform().find("ok_button"), frame);
    world.step_frames(30, frame);
  }
  bool shown(const char* name) {
    vx::game_object* o = world.find(name);
    return o && o->active_in_hierarchy();
  }
  vx::runtime world;
  vx::scene_manager scenes;
  InGameGUI* hud = nullptr;
};

TEST(combat_content, the_station_is_offered_only_on_levels_that_give_rockets) {
  for (auto [level, offered] : {std::pair{1, false}, std::pair{16, true}}) {
    SCOPED_TRACE("level " + std::to_string(level));
    mission_on_screen m(level);
    EXPECT_EQ(m.shown("station_button"), offered);
    EXPECT_FALSE(m.shown("station_fire_button"));
    EXPECT_TRUE(m.shown("fire_button"));
  }
}

// Up comes the station with its fire and launcher buttons and the rockets left, in place of the rifle's
// controls; its fire button launches a rocket, and the switch brings the rifle back.
TEST(combat_content, the_station_replaces_the_rifle_and_its_controls_and_back) {
  mission_on_screen m(16);
  auto tap = [&m](const char* name) { test_support::tap(m.world, m.world.find(name)->transform(), frame); };
  auto caption = [&m] { return m.world.find("station_button/label")->get_component<vx::ui_text>()->text; };
  EXPECT_EQ(caption(), "STATION");
  tap("station_button");
  EXPECT_EQ(caption(), "RIFLE") << "the switch says what it brings up";
  EXPECT_TRUE(m.shown("station_fire_button"));
  EXPECT_TRUE(m.shown("launcher_button"));
  EXPECT_FALSE(m.shown("fire_button"));
  EXPECT_FALSE(m.shown("zoom_button"));
  EXPECT_TRUE(weapon_station(m.world).up);
  EXPECT_FALSE(weapon_station(m.world).rockets_active) << "the machine gun comes first";
  tap("launcher_button");
  ASSERT_TRUE(weapon_station(m.world).rockets_active);
  m.world.step_frames(30, frame);
  EXPECT_EQ(m.world.find("station_controls/station_panel/rockets/value")->get_component<vx::ui_text>()->text, "2");
  tap("station_fire_button");
  m.world.step_frames(2, frame);
  EXPECT_EQ(m.hud->rocket_remaining, 1);
  EXPECT_TRUE(m.world.find("station_rocket")) << "a rocket in the air";
  tap("station_button");
  EXPECT_TRUE(m.shown("fire_button"));
  EXPECT_FALSE(m.shown("station_fire_button"));
  EXPECT_FALSE(weapon_station(m.world).up);
}

// A helicopter's fire wears the player down; the medic kit button on the HUD heals him back to full.
TEST(combat_content, the_medic_kit_button_heals_the_player_the_vehicles_wounded) {
  mission_on_screen m(16);
  m.world.find_with_tag(tags::enemy_spawner)->get_component<enemy_spawner>()->make_heli();
  // It first flies in to its hover point and turns to the player, then opens fire.
  for (int i = 0; i < 60 * 90 && m.hud->player_health > 80; ++i) m.world.step(frame);
  ASSERT_LE(m.hud->player_health, 80) << "the helicopter's fire reached the player";
  test_support::tap(m.world, m.world.find("hud_info/medic_kit_button")->transform(), frame);
  EXPECT_GT(m.hud->player_health, 90);
}

TEST(combat_content, vehicles_fire_the_enemy_bullet_and_the_helicopter_also_rockets) {
  for (auto [key, rockets] : {std::pair{"vehicles/humvee", false}, std::pair{"vehicles/helicopter", true}}) {
    SCOPED_TRACE(key);
    vx::runtime world;
    vx::game_object& v = vx::instantiate(world, *vx::assets().get<vx::prefab>(key));
    auto* gun = v.get_component_in_children<enemy_weapon_controller>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->min_distance, 0.0f) << "the gun waits for the vehicle to reach its place and give the word";
    const auto* heli = v.get_component<heli_controller>();
    const auto* humvee = v.get_component<humvee_controller>();
    ASSERT_TRUE(heli || humvee);
    EXPECT_EQ(heli ? heli->weapon.get() : humvee->weapon.get(), &gun->object()) << "the word goes to the gun";
    ASSERT_TRUE(gun->bullet);
    EXPECT_EQ(gun->bullet.get(), vx::assets().get<vx::prefab>("weapons/enemy_bullet").get());
    EXPECT_EQ(gun->has_rocket, rockets);
    if (!rockets) continue;
    vx::game_object& r = vx::instantiate(world, gun->rocket);
    ASSERT_NE(r.get_component<enemy_bullet_mover>(), nullptr);
    EXPECT_TRUE(r.get_component<enemy_bullet_mover>()->is_rocket);
    EXPECT_NE(r.get_component<Damage>(), nullptr) << "a rocket carries the warhead that explodes it";
  }
}

}  // namespace
}  // namespace mission_content
