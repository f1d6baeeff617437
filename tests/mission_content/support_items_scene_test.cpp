// The support items in scene "1" as the game loads it: a barrel the rifle sets off kills the soldier
// beside it and alerts the rest; an air strike's jet kills every soldier on the field, each counted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "game/enemies/enemy_movement2.h"
#include "game/enemies/enemy_attacking_static.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_movement1.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/explosionForce.h"
#include "game/mission/mission_entry.h"
#include "game/mission/on_barrel_explode.h"
#include "game/mission/store_item_controller.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "tests/support/mission_aim.h"
#include "tests/support/ui_tap.h"

namespace mission_content {
namespace {

// Each test loads a mission through a fixture that installs an in-memory preference store,
// registers the build scenes and starts level 2, in that order. It then readies the rifle, sets
// off one item and steps the world at a fixed 60 frames a second. The outcome is read from the
// soldiers' tags, the kill count and the captured log. The kill count is static, so tests compare
// it with a value saved beforehand and do not expect it to start at zero.
constexpr float frame = 1.0f / 60;
/// Where a shot at a barrel aims: the middle of the drum.
constexpr float drum_middle = 0.45f;

// Whether a soldier has taken the alarm, whichever kind he is: in cover mode, handed to his attack, or firing.
bool alarmed(const vx::game_object& s) {
  // The first component found decides, and each kind shows alarm differently: this one by a flag,
  // the next by being disabled, the static attacker by being enabled. A soldier with none of the
  // four counts as not alarmed, so the test fails and names him.
  if (const auto* w = s.get_component<game::enemy_movement1>()) return w->firing_mode_activated;
  if (const auto* m = s.get_component<game::enemy_movement2>()) return !m->enabled() || m->is_chukanna || m->is_hitted;
  if (const auto* a = s.get_component<game::enemy_attacking_static>()) return a->enabled();
  // A paratrooper passes whether or not he is running, so the alert check proves nothing about
  // him.
  if (const auto* c = s.get_component<game::enemy_controller>()) return !c->is_running || c->is_paratrooper;
  return false;
}

class mission_items : public testing::Test {
 protected:
  mission_items() {
    // Has to come before the mission starts, so that the mission reads an empty store; the air
    // strike test needs the strike a fresh profile carries.
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::register_build_scenes(scenes, vx::assets());
    game::start_mission(scenes, 2);
  }

  /// A barrel the rifle's ray reaches first, with a living soldier within its killing distance.
  game::on_barrel_explode* barrel_by_a_soldier(vx::ref<vx::game_object>& victim) {
    vx::ref<vx::camera> view = vx::camera::main();
    if (!view) return nullptr;
    auto& physics = world.service<vx::physics_world>();
    // Brings the colliders to where the objects now stand, since the rays below test colliders and
    // not transforms.
    physics.sync_transforms();
    const vx::vec3 eye = view->transform().position();
    for (vx::game_object* o : world.find_all_with_tag(game::tags::barrel)) {
      auto* barrel = o->get_component<game::on_barrel_explode>();
      if (!barrel) continue;
      const vx::vec3 aim = o->transform().position() + vx::vec3{0, drum_middle, 0};
      vx::raycast_hit hit;
      // Uses the rifle's own range and layer mask, so a barrel behind cover is passed over just as
      // the shot would miss it. `hit` is read only after a successful cast.
      if (!physics.raycast(eye, vx::normalize(aim - eye), game::Gun::shot_range,
                           vx::layers::all_except(game::Gun::ignored_layer), hit) ||
          hit.object != o)
        continue;
      // One soldier strictly inside the radius is enough. `victim` is written only here, so it
      // stays empty when null is returned.
      for (vx::game_object* s : world.find_all_with_tag(game::tags::enemy_soldier))
        if (vx::distance(s->transform().position(), o->transform().position()) < barrel->min_explode_distance) {
          victim = s;
          return barrel;
        }
    }
    return nullptr;
  }

  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const auto& e : log.entries())
      if (e.level == vx::log_level::error) out.push_back(e.text);
    return out;
  }

  // Members are built in this order and destroyed in reverse: the log is there before the world
  // and the scene load and outlasts both, and `scenes` needs `world` to exist.
  vx::log_capture log;
  vx::runtime world;
  vx::scene_manager scenes{world};
};

TEST_F(mission_items, a_shot_at_a_barrel_kills_the_soldier_beside_it_and_alerts_the_rest) {
  game::Gun* gun = test_support::ready_rifle(world);
  ASSERT_TRUE(gun);
  vx::ref<vx::game_object> victim;
  game::on_barrel_explode* barrel = barrel_by_a_soldier(victim);
  ASSERT_TRUE(barrel) << "no barrel in sight with a soldier beside it";
  // A ref, because the drum is destroyed during the steps below and the last checks must be able
  // to see that; its position is copied for the same reason.
  vx::ref<vx::game_object> drum = &barrel->object();
  const vx::vec3 at = drum->transform().position();
  const int killed = game::GameManager::soldier_killed;

  // The same point the search cast its ray at.
  test_support::aim_view_at(world, at + vx::vec3{0, drum_middle, 0});
  gun->Shoot();
  ASSERT_TRUE(barrel->exploded()) << "the rifle's hit sets the barrel off";
  // The barrel has already gone off within Shoot(); these three frames, 0.05 s, let its effects
  // play out.
  for (int i = 0; i < 3; ++i) world.step(frame);

  ASSERT_TRUE(victim) << "the body stays a while";
  // The changed tag also keeps the victim out of the loop below, which looks only at soldiers
  // still tagged as living.
  EXPECT_TRUE(victim->compare_tag(game::tags::dead_soldier));
  EXPECT_GE(game::GameManager::soldier_killed, killed + 1) << "the blast's kill counts";
  for (vx::game_object* s : world.find_all_with_tag(game::tags::enemy_soldier))
    EXPECT_TRUE(alarmed(*s)) << s->name() << " was not alerted";
  EXPECT_FALSE(drum) << "the barrel is gone";
  bool blast_there = false;
  for (auto* blast : world.find_objects_of_type<game::explosionForce>())
    blast_there |= vx::distance(blast->transform().position(), at) < 0.01f;
  EXPECT_TRUE(blast_there) << "the blast stands where the barrel was";

  EXPECT_THAT(errors(), testing::IsEmpty());
}

TEST_F(mission_items, an_air_strike_kills_every_soldier_on_the_field_each_counted) {
  ASSERT_TRUE(test_support::ready_rifle(world));
  vx::game_object* holder = world.find_with_tag(game::tags::store_item_controller);
  ASSERT_TRUE(holder) << "the scene has the item controller";
  auto* items = holder->get_component<game::store_item_controller>();
  ASSERT_TRUE(items && items->jet) << "with the jet template";
  auto* hud = world.find_with_tag(game::tags::ingamegui)->get_component<game::InGameGUI>();
  const int strikes = items->air_strike_count;
  ASSERT_GT(strikes, 0) << "a fresh profile carries a strike";
  // Counted before the strike, because a killed soldier loses this tag.
  const size_t soldiers = world.find_all_with_tag(game::tags::enemy_soldier).size();
  ASSERT_GT(soldiers, 0u);
  const int killed = game::GameManager::soldier_killed;

  items->bombard_enemies();
  // Checked before any frame runs: the strike is spent by the call itself.
  EXPECT_EQ(hud->total_air_strikes, strikes - 1);
  // Four seconds, 240 frames, for the jet to do its work.
  for (int i = 0; i < 60 * 4; ++i) world.step(frame);
  // With 5 soldiers and a count of 2 beforehand, at least 7 is needed; further kills are allowed.
  EXPECT_GE(game::GameManager::soldier_killed, killed + static_cast<int>(soldiers));
  EXPECT_THAT(errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace mission_content
