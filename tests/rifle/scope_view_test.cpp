// The scope view on the real mission content: zooming the rifle raises the scope overlay, whose picture
// is the render target the scope camera draws into, and showing it is what makes that camera draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/content/asset_db.h"
#include "engine/content/build_list.h"
#include "engine/content/scene_manager.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/ui/backend_gl/glyph_atlas.h"
#include "engine/ui/backend_gl/ui_mesh.h"
#include "engine/ui/rect_transform.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "tests/support/ui_tap.h"

namespace {

using namespace game;

constexpr float frame = 1.0f / 60;

class scope_view : public testing::Test {
 protected:
  scope_view() {
    vx::player_prefs::install(vx::player_prefs::open(":memory:"));
    vx::register_build_scenes(scenes, vx::assets());
    GameManager::level_no = 2;
    scenes.load_scene("1");
  }

  // Plays through the opening pan and taps the objective's OK, after which the rifle is in hand.
  void reach_play() {
    InGameGUI* hud = world.find_with_tag(tags::ingamegui)->get_component<InGameGUI>();
    for (int i = 0; i < 60 * 60 && !hud->mission_objective_panel->active_self(); ++i) world.step(frame);
    vx::transform* ok = hud->mission_objective_panel->transform().find("ok_button");
    ASSERT_TRUE(ok);
    test_support::tap(world, *ok, frame);
  }

  vx::runtime world;
  vx::scene_manager scenes{world};
};

TEST_F(scope_view, zooming_shows_the_scope_cameras_picture_and_that_camera_draws) {
  reach_play();
  vx::game_object* zoom_panel = world.find_with_tag(tags::zoom_panel);
  EXPECT_EQ(zoom_panel, nullptr) << "the scope overlay starts hidden";
  Gun* gun = world.find_with_tag(tags::Player)->get_component<GunHanddle>()->CurrentGun.get();
  ASSERT_TRUE(gun);
  ASSERT_TRUE(gun->non_zoom_panel && gun->zoom_panel) << "the scene wires both panels into the gun";
  EXPECT_TRUE(gun->non_zoom_panel->active_self()) << "the crosshair shows before zooming";

  world.send_message(*world.find_with_tag(tags::Player), "Zoom");
  for (int i = 0; i < 120 && !gun->zoom_panel->active_self(); ++i) world.step(frame);
  ASSERT_TRUE(Gun::Zooming);
  ASSERT_TRUE(gun->zoom_panel->active_self()) << "the overlay rises once the aim animation is nearly done";
  EXPECT_EQ(world.find_with_tag(tags::zoom_panel), gun->zoom_panel.get()) << "the golden bullet hides it by tag";
  EXPECT_FALSE(gun->non_zoom_panel->active_self());

  ASSERT_TRUE(gun->scope_cam_to_zoom);
  const vx::asset_ref<vx::texture> target = gun->scope_cam_to_zoom->target();
  ASSERT_TRUE(target) << "target_texture \"" << gun->scope_cam_to_zoom->target_texture << "\"";
  EXPECT_TRUE(target->render_target);

  // Drawing the UI reports the picture as shown, which gives the scope camera its pass into the texture.
  vx::render_registry& registry = vx::render_registry::of(world);
  registry.forget_screen_marks();
  vx::ui_gl::glyph_atlas atlas(std::vector<std::string>{}, std::vector<std::string>{});  // images only
  vx::ui_gl::ui_mesh mesh(atlas);
  mesh.build(world);
  EXPECT_TRUE(registry.texture_was_shown(target.get()));
  const auto passes = registry.camera_passes();
  const vx::camera_pass scope_pass{gun->scope_cam_to_zoom.get(), target.get()};
  EXPECT_NE(std::find(passes.begin(), passes.end(), scope_pass), passes.end());
  EXPECT_FALSE(gun->scope_cam_to_zoom->orthographic) << "the scope camera looks in perspective while zoomed";
  // The scope shows what the shot will hit: it looks along the view camera's line of sight.
  const vx::vec3 scope_forward = gun->scope_cam_to_zoom->transform().forward();
  const vx::vec3 view_forward = vx::camera::main()->transform().forward();
  EXPECT_GT(vx::dot(scope_forward, view_forward), std::cos(1.0f * 3.14159265f / 180))
      << "scope (" << scope_forward.x << ", " << scope_forward.y << ", " << scope_forward.z << ") vs view ("
      << view_forward.x << ", " << view_forward.y << ", " << view_forward.z << ")";

  world.send_message(*world.find_with_tag(tags::Player), "Zoom");
  world.step(frame);
  EXPECT_FALSE(gun->zoom_panel->active_self());
  registry.forget_screen_marks();
  mesh.clear();
  mesh.build(world);
  EXPECT_FALSE(registry.texture_was_shown(target.get())) << "a hidden overlay lets the scope camera rest";
}

}  // namespace
