// The vehicles' ways on every map: from each entry the wave spawner uses, a helicopter reaches its hover
// point and turns its gun on the player, and an armoured car drives to each stop over the map's navigation
// mesh and halts there to fire. A stop the car cannot get near would leave it driving and silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/instantiate.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/platform/player_prefs.h"
#include "game/enemies/enemy_weapon_controller.h"
#include "game/enemies/heli_controller.h"
#include "game/enemies/humvee_controller.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/class_of_trans.h"
#include "game/mission/mission_entry.h"
#include "game/profile/vocabulary.h"
#include "tests/support/ui_tap.h"

namespace mission_content {
namespace {

using namespace game;

constexpr float frame = 1.0f / 60;

struct map_level {
  const char* map;
  int level;
};

// The first level on each map.
const map_level maps[] = {{"desert_town", 2}, {"harbour", 6},      {"mountain_base", 11},
                          {"city_block", 16}, {"forest_camp", 21}, {"oil_refinery", 26}};

class vehicle_routes : public ::testing::TestWithParam<map_level> {
 protected:
  void SetUp() override {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::register_build_scenes(scenes, vx::assets());
    start_mission(scenes, GetParam().level);
    InGameGUI* hud = world.find_with_tag(tags::ingamegui)->get_component<InGameGUI>();
    for (int i = 0; i < 60 * 30 && !hud->mission_objective_panel->active_self(); ++i) world.step(frame);
    test_support::tap(world, *hud->mission_objective_panel->transform().find("ok_button"), frame);
    // The soldiers stay out of it: only the vehicles' own ways are under test.
    for (vx::game_object* s : world.find_all_with_tag(tags::enemy_soldier)) world.destroy(*s);
    world.step(frame);
  }

  std::vector<vx::ref<vx::transform>> points(vx::name tag) {
    vx::game_object* holder = world.find_with_tag(tag);
    const auto* list = holder ? holder->get_component<class_of_trans>() : nullptr;
    return list ? list->trasn : std::vector<vx::ref<vx::transform>>{};
  }

  /// A vehicle made at entry `entry` and sent spawn id `id`, as the wave spawner does.
  vx::game_object& spawn(const char* key, const vx::transform& entry, vx::name id_message, int id) {
    vx::game_object& v =
        vx::instantiate(world, vx::assets().get<vx::prefab>(key), entry.position(), entry.rotation());
    world.send_message(v, id_message, id);
    return v;
  }

  static bool firing(const vx::game_object& v) {
    const auto* gun = v.get_component_in_children<enemy_weapon_controller>();
    return gun && gun->can_fire;
  }

  vx::runtime world;
  vx::scene_manager scenes{world};
};

TEST_P(vehicle_routes, every_helicopter_entry_leads_to_a_hover_point_and_open_fire) {
  const auto entries = points(tags::heli_spawn_pos);
  ASSERT_FALSE(entries.empty());
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    vx::game_object& heli = spawn("vehicles/helicopter", *entries[i], msg::my_spawn_id, static_cast<int>(i));
    for (int f = 0; f < 60 * 60 && !firing(heli); ++f) world.step(frame);
    EXPECT_TRUE(firing(heli)) << "still on its way after a minute";
    world.destroy(heli);
    world.step(frame);
  }
}

TEST_P(vehicle_routes, an_armoured_car_reaches_every_stop_and_halts_there_to_fire) {
  const auto entries = points(tags::humvee_spawn_pos);
  const auto stops = points(tags::humvee_end_pos);
  ASSERT_FALSE(entries.empty());
  ASSERT_FALSE(stops.empty());
  for (size_t i = 0; i < stops.size(); ++i) {
    SCOPED_TRACE("stop " + std::to_string(i));
    vx::game_object& car =
        spawn("vehicles/humvee", *entries[i % entries.size()], msg::set_spawn_id, static_cast<int>(i));
    const auto* drive = car.get_component<humvee_controller>();
    for (int f = 0; f < 60 * 60 && !firing(car); ++f) world.step(frame);
    EXPECT_TRUE(firing(car)) << "still driving after a minute";
    EXPECT_FALSE(drive->is_moving);
    EXPECT_LE(vx::distance(car.transform().position(), stops[i]->position()), drive->stopping_distance + 1);
    world.destroy(car);
    world.step(frame);
  }
}

INSTANTIATE_TEST_SUITE_P(maps, vehicle_routes, ::testing::ValuesIn(maps),
                         [](const auto& row) { return std::string(row.param.map); });

}  // namespace
}  // namespace mission_content
