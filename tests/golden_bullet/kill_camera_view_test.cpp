// The kill camera seen through the scope, on the real mission scene: the last shot fired while zoomed
// keeps the opaque scope overlay down for the whole flight, so the bullet's camera is what the screen
// shows, and the overlay comes back at the impact only for a player still looking through the scope.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/ui/backend_gl/glyph_atlas.h"
#include "engine/ui/backend_gl/ui_mesh.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/mission/mission_entry.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "game/weapons/golden_effect_controller.h"
#include "golden_fixture.h"
#include "tests/support/mission_aim.h"
#include "tests/support/ui_tap.h"

namespace golden_test {
namespace {

using game::golden_effect_controller;
using game::Gun;

struct view_case {
  std::string name;
  /// The player lowers the scope while the bullet flies.
  bool unzoom_in_flight;
};

void PrintTo(const view_case& c, std::ostream* os) { *os << c.name; }

class kill_camera_view : public ::testing::TestWithParam<view_case> {
 protected:
  kill_camera_view() {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::register_build_scenes(scenes, vx::assets());
    game::start_mission(scenes, 2);
  }

  // Plays through the opening pan and taps the objective's OK, after which the rifle is in hand.
  void reach_play() {
    auto* hud = world.find_with_tag(game::tags::ingamegui)->get_component<game::InGameGUI>();
    for (int i = 0; i < 60 * 60 && !hud->mission_objective_panel->active_self(); ++i) world.step(frame);
    vx::transform* ok = hud->mission_objective_panel->transform().find("ok_button");
    ASSERT_TRUE(ok);
    test_support::tap(world, *ok, frame);
  }

  void zoom() { world.send_message(*world.find_with_tag(game::tags::Player), "Zoom"); }

  // Draws the UI as the window does, which tells the renderer whether the screen is covered.
  void build_ui() {
    registry.forget_screen_marks();
    mesh.clear();
    mesh.build(world);
  }

  /// The camera that draws last onto the screen this frame: what the player sees.
  vx::camera* top_screen_camera() {
    vx::camera* top = nullptr;
    for (const vx::camera_pass& p : registry.camera_passes())
      if (!p.target) top = p.cam;
    return top;
  }

  vx::runtime world;
  vx::scene_manager scenes{world};
  vx::render_registry& registry = vx::render_registry::of(world);
  vx::ui_gl::glyph_atlas atlas{std::vector<std::string>{}, std::vector<std::string>{}};  // images only
  vx::ui_gl::ui_mesh mesh{atlas};
};

TEST_P(kill_camera_view, shows_the_bullets_camera_through_the_flight_and_the_scope_after_it_if_still_zoomed) {
  const view_case& c = GetParam();
  reach_play();
  Gun* gun = world.find_with_tag(game::tags::Player)->get_component<game::GunHanddle>()->CurrentGun.get();
  ASSERT_TRUE(gun && gun->zoom_panel && gun->non_zoom_panel);
  zoom();
  for (int i = 0; i < 120 && !gun->zoom_panel->active_self(); ++i) world.step(frame);
  ASSERT_TRUE(gun->zoom_panel->active_self()) << "the scope overlay is up";
  while (world.time() <= gun->timefire + gun->FireRate) world.step(frame);
  build_ui();
  ASSERT_TRUE(registry.screen_is_covered()) << "the raised scope rests the screen cameras";

  // Leave one soldier, the one whose head is in plain sight, so the shot is the golden one.
  vx::game_object* head = test_support::head_in_sight(world);
  ASSERT_TRUE(head) << "no soldier's head in sight of the player";
  vx::game_object* last = &head->transform().root().object();
  for (vx::game_object* s : world.find_all_with_tag(game::tags::enemy_soldier))
    if (s != last) world.destroy(*s);
  world.step(frame);
  ASSERT_EQ(world.find_all_with_tag(game::tags::enemy_soldier).size(), 1u);
  test_support::aim_view_at(world, head->transform().position());
  gun->Shoot();

  const auto bullets = world.find_objects_of_type<golden_effect_controller>();
  ASSERT_EQ(bullets.size(), 1u) << "the last soldier's shot spawns the golden bullet";
  const vx::ref<vx::game_object> bullet = bullets.front()->object();
  ASSERT_TRUE(bullets.front()->cam_object);
  vx::camera* kill_camera = bullets.front()->cam_object->get_component<vx::camera>();
  ASSERT_TRUE(kill_camera);

  int frames = 0;
  for (; bullet && frames < 600; ++frames) {
    if (c.unzoom_in_flight && frames == 5) zoom();
    world.step(frame);
    if (!bullet) break;
    build_ui();
    EXPECT_FALSE(gun->zoom_panel->active_self()) << "frame " << frames << " of the flight";
    EXPECT_FALSE(registry.screen_is_covered()) << "frame " << frames << " of the flight";
    EXPECT_EQ(top_screen_camera(), kill_camera) << "frame " << frames << " of the flight";
    if (HasFailure()) return;
  }
  ASSERT_FALSE(bullet) << "the bullet arrives";
  ASSERT_GT(frames, 5) << "the flight lasts long enough to lower the scope in it";

  // The camera flies home; the scope is back exactly when the player still looks through it.
  for (int i = 0; i < 600 && golden_effect_controller::is_golden_bullet; ++i) world.step(frame);
  EXPECT_FALSE(golden_effect_controller::is_golden_bullet) << "the camera got home";
  EXPECT_EQ(Gun::Zooming, !c.unzoom_in_flight);
  EXPECT_EQ(gun->zoom_panel->active_self(), !c.unzoom_in_flight);
  EXPECT_EQ(gun->non_zoom_panel->active_self(), c.unzoom_in_flight);
  build_ui();
  EXPECT_EQ(registry.screen_is_covered(), !c.unzoom_in_flight);
}

INSTANTIATE_TEST_SUITE_P(last_shot, kill_camera_view,
                         ::testing::Values(view_case{"still_zoomed_at_the_impact", false},
                                           view_case{"scope_lowered_in_flight", true}),
                         case_name{});

}  // namespace
}  // namespace golden_test
