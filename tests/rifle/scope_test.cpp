// The scope and the model: field of view by level, zoom upgrade and slider, zoomed sensitivity by zoom
// step (including steps past a short list), the overlay after the raise-to-eye animation, the tutorial
// cue, sound pitch under slow motion, the barrel spin-up and the sway of a standing player's model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/ui_slider.h"
#include "game/mission/GameManager.h"
#include "game/profile/game_data.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/rotate.h"
#include "rifle_fixture.h"

namespace rifle_test {
namespace {

namespace msg = game::msg;

using game::Gun;

// Sliders are scene objects of the test's world, so the returned reference stays usable for the
// whole test.
class scope : public rifle_world {
 public:
  /// A zoom slider from 0 to `max_value` showing `value`.
  vx::ui_slider& add_slider(float value, float max_value = 1) {
    auto& slider = world.create_object("zoom_slider").add_component<vx::ui_slider>();
    // The maximum goes in before the value, so a value such as 1.375 is set against the range of 2
    // it belongs to.
    slider.max_value = max_value;
    slider.set_value(value);
    return slider;
  }
};

// One row of the field-of-view table. `name` becomes part of the test's name, so it must be unique
// and made of letters, digits and underscores.
struct fov_case {
  std::string name;
  int level, zoom_level;
  float slider, slider_max, field_of_view;
};

class scope_field_of_view : public scope, public ::testing::WithParamInterface<fov_case> {};

TEST_P(scope_field_of_view, follows_level_zoom_upgrade_and_slider) {
  const fov_case& c = GetParam();
  // Level and zoom upgrade are in place before the gun exists, so the result does not depend on
  // whether the gun reads them at start or on each frame.
  game::GameManager::level_no = c.level;
  game::game_data::Instance().zoom = c.zoom_level;
  vx::ui_slider& slider = add_slider(c.slider, c.slider_max);
  Gun& gun = add_gun("rifle", [&](Gun& g) { g.zoom_slider = slider; });
  step();
  gun.Zoom();
  step();
  EXPECT_FLOAT_EQ(gun.scope_cam_to_zoom->field_of_view, c.field_of_view);
  EXPECT_FALSE(gun.scope_cam_to_zoom->orthographic) << "perspective while zoomed";
}

// Past level 1 the rows fit 35 minus the slider value times 18, 21 or 24 for zoom levels 1, 2 and
// 3: halfway at level 1 gives 35 - 9 = 26. The last row needs a slider that goes past 1, because
// 35 - 24 * 1.375 lands exactly on 2, the edge where the result is replaced by 3.
INSTANTIATE_TEST_SUITE_P(rifle, scope_field_of_view,
                         ::testing::Values(fov_case{"level_1_is_always_20", 1, 3, 0.8f, 1, 20},
                                           fov_case{"slider_at_0_gives_35", 2, 1, 0, 1, 35},
                                           fov_case{"zoom_level_1_halfway_gives_26", 2, 1, 0.5f, 1, 26},
                                           fov_case{"zoom_level_2_full_gives_14", 2, 2, 1, 1, 14},
                                           fov_case{"zoom_level_3_full_gives_11", 2, 3, 1, 1, 11},
                                           fov_case{"a_result_of_2_or_less_becomes_3", 2, 3, 1.375f, 2, 3}),
                         [](const ::testing::TestParamInfo<fov_case>& p) { return p.param.name; });

struct sensitivity_case {
  std::string name;
  std::vector<float> zoom_list;
  int zoom_step;
  float mouse_sensitive, zoomed;
};

class zoomed_sensitivity : public scope, public ::testing::WithParamInterface<sensitivity_case> {};

// The expected value is list[step] * MouseSensitive / 62.5. The gun works it out into
// MouseSensitiveZoom, and the rig's two multipliers follow a frame later.
TEST_P(zoomed_sensitivity, is_the_steps_factor_times_the_sensitivity_over_62_5_and_reaches_the_rig) {
  const sensitivity_case& c = GetParam();
  Gun& gun = add_gun("rifle", [&](Gun& g) {
    g.ZoomFOVLists = c.zoom_list;
    g.MouseSensitive = c.mouse_sensitive;
  });
  step();
  gun.Zoom();
  // Written directly because ZoomDelta stops at the end of the list and so could never reach the
  // step past a short one.
  Gun::IndexZoom = c.zoom_step;
  step(2);  // the rig takes the value the gun worked out the frame before
  EXPECT_FLOAT_EQ(gun.MouseSensitiveZoom, c.zoomed);
  EXPECT_FLOAT_EQ(gun.FPSmotor->sensitivityXMult, c.zoomed);
  EXPECT_FLOAT_EQ(gun.FPSmotor->sensitivityYMult, c.zoomed);
  EXPECT_TRUE(gun.FPSmotor->Noise) << "the scope sways";

  // The second Zoom leaves the scope, and the rig must get the unscaled sensitivity back within
  // one frame.
  gun.Zoom();
  step();
  EXPECT_FLOAT_EQ(gun.FPSmotor->sensitivityXMult, c.mouse_sensitive);
  EXPECT_FALSE(gun.FPSmotor->Noise);
}

// Worked out: 10 / 62.5 = 0.16, 40 / 62.5 = 0.64, and 20 * 2 / 62.5 = 0.64. In the last row step 3
// falls back to the second entry, so 20 / 62.5 = 0.32.
INSTANTIATE_TEST_SUITE_P(
    rifle, zoomed_sensitivity,
    ::testing::Values(sensitivity_case{"first_step", {10, 20, 30, 40}, 0, 1, 0.16f},
                      sensitivity_case{"last_step", {10, 20, 30, 40}, 3, 1, 0.64f},
                      sensitivity_case{"scaled_by_the_unzoomed_sensitivity", {10, 20, 30, 40}, 1, 2, 0.64f},
                      sensitivity_case{"a_step_past_a_short_list_reads_its_last_entry", {10, 20}, 3, 1, 0.32f}),
    [](const ::testing::TestParamInfo<sensitivity_case>& p) { return p.param.name; });

TEST_F(scope, zoom_steps_stay_within_the_list_and_only_an_active_gun_takes_them) {
  Gun& gun = add_gun("rifle", [](Gun& g) { g.ZoomFOVLists = {10, 20, 30}; });
  step();
  gun.ZoomDelta(0);
  gun.ZoomDelta(-1);
  EXPECT_EQ(Gun::IndexZoom, 0);
  // Five steps up on three entries: the index must stop at 2, the last valid one.
  for (int i = 0; i < 5; ++i) gun.ZoomDelta(1);
  EXPECT_EQ(Gun::IndexZoom, 2);
  gun.ZoomDelta(-1);
  EXPECT_EQ(Gun::IndexZoom, 1);
  // The index is at 1 here, with room above it, so an unchanged value can only come from the gun
  // being inactive and not from the upper limit.
  gun.Active = false;
  gun.ZoomDelta(1);
  EXPECT_EQ(Gun::IndexZoom, 1);
}

TEST_F(scope, an_empty_zoom_list_keeps_the_last_scope_settings) {
  vx::ui_slider& slider = add_slider(1);
  Gun& gun = add_gun("rifle", [&](Gun& g) {
    g.ZoomFOVLists.clear();
    g.zoom_slider = slider;
  });
  step();
  // 42 is a marker that the test can recognise later. It is set after the first frame, so the
  // gun's start cannot overwrite it, and before Zoom, which must leave it alone although the
  // slider stands at 1.
  gun.scope_cam_to_zoom->field_of_view = 42;
  gun.Zoom();
  step(2);
  EXPECT_FLOAT_EQ(gun.scope_cam_to_zoom->field_of_view, 42);
  EXPECT_FLOAT_EQ(gun.MouseSensitiveZoom, 0.5f);
}

TEST_F(scope, the_overlay_appears_once_the_raise_to_eye_is_90_percent_through_and_goes_with_the_scope) {
  // Both kinds run in one world and zooming is static state shared by all guns, so each round has
  // to end unzoomed and with its gun switched off.
  for (bool machine_gun : {false, true}) {
    SCOPED_TRACE(machine_gun ? "machine gun" : "rifle");
    vx::game_object& overlay = world.create_object("zoom_panel");
    vx::game_object& plain = world.create_object("non_zoom_panel");
    Gun& gun = add_gun(machine_gun ? "mg" : "rifle", [&](Gun& g) {
      g.is_machine_gun = machine_gun;
      g.zoom_panel = overlay;
      g.non_zoom_panel = plain;
    });
    step();
    EXPECT_FALSE(overlay.active_self()) << "hidden at start";
    gun.Zoom();
    // 0.9 * 0.25 s * 64 frames per second is 14.4, cut to 14 frames. That is 87.5 percent of the
    // 16-frame state, just short of the threshold; the 4 frames that follow take it past the end.
    const int raised = static_cast<int>(0.9f * scope_length / frame);
    step(raised);
    EXPECT_FALSE(overlay.active_self());
    step(4);
    EXPECT_EQ(overlay.active_self(), !machine_gun);
    EXPECT_EQ(plain.active_self(), machine_gun);

    // No frame is run after this call: the panels and the camera's projection must switch inside
    // Zoom itself.
    gun.Zoom();
    EXPECT_FALSE(overlay.active_self());
    EXPECT_TRUE(plain.active_self());
    EXPECT_TRUE(gun.scope_cam_to_zoom->orthographic);
    gun.object().set_active(false);
  }
}

TEST_F(scope, the_view_eases_back_to_its_field_of_view_by_a_tenth_per_frame) {
  add_gun("rifle");
  step();
  // Set after the first frame so that only one frame of easing acts on it: 30 plus a tenth of the
  // 30 missing to 60 gives 33.
  view_camera->field_of_view = 30;
  step();
  EXPECT_FLOAT_EQ(view_camera->field_of_view, 33);
}

TEST_F(scope, the_tutorial_hears_shoot_tut_while_zoomed_in_step_3_with_the_slider_at_0_6) {
  struct cue_case {
    int tut;
    float slider;
    bool cued;
  };
  probe& tutorial = add_listener(game::tags::tutorial, "tutorial");
  vx::ui_slider& slider = add_slider(0);
  Gun& gun = add_gun("rifle", [&](Gun& g) { g.zoom_slider = slider; });
  step();
  gun.Zoom();
  // One passing row and two that each break a single condition: a slider just under 0.6, and the
  // wrong tutorial step with the slider full. The gun stays zoomed throughout.
  for (const cue_case& c : {cue_case{3, 0.6f, true}, cue_case{3, 0.59f, false}, cue_case{2, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.tut) + " / " + std::to_string(c.slider));
    vx::player_prefs::current().set_int(game::keys::tut, c.tut);
    slider.set_value(c.slider);
    // The recorder keeps its messages, so without clearing it the cue from the first row would
    // count for the later ones.
    tutorial.clear();
    step();
    EXPECT_EQ(tutorial.count(msg::shoot_tut) > 0, c.cued);
  }
}

TEST_F(scope, gun_sounds_follow_the_time_scale_but_not_below_half_pitch) {
  Gun& gun = add_gun("rifle");
  step();
  // The pitch is the larger of the time scale and 0.5: 0.2 is lifted to 0.5, while 0.7 and 1 pass
  // unchanged.
  for (auto [scale, pitch] : {std::pair{0.2f, 0.5f}, std::pair{0.7f, 0.7f}, std::pair{1.0f, 1.0f}}) {
    world.set_time_scale(scale);
    step();
    EXPECT_FLOAT_EQ(gun.audiosource->pitch, pitch) << "time scale " << scale;
  }
}

TEST_F(scope, the_machine_gun_spins_its_barrel_up_while_F_is_held_and_down_after) {
  Gun& gun = add_gun("mg");
  // The barrel has to be a child of the gun before the first frame runs, since the test never
  // assigns `rot` and expects the gun to have found it by then.
  auto& barrel = world.create_object("barrel", &gun.transform()).add_component<game::rotate>();
  gun.is_machine_gun = true;
  step();
  ASSERT_EQ(gun.rot.get(), &barrel);
  vx::input::system().inject_key(vx::key::f, true);
  step(3);
  EXPECT_FLOAT_EQ(gun.lerper, 1) << "50 per second spins up within a frame";
  vx::input::system().inject_key(vx::key::f, false);
  step();
  EXPECT_FLOAT_EQ(barrel.speed, 500);
  // With the frame already run since the release this makes 32 frames, half a second, so 1 falls
  // to 0.5.
  step(31);
  EXPECT_NEAR(gun.lerper, 0.5f, 1e-4f) << "spins down by 1 per second";
}

TEST_F(scope, a_standing_players_model_returns_to_just_above_its_rest_position) {
  Gun& gun = add_gun("rifle");
  // Off the rest position on every axis, so each one has to travel back. The 400 frames, 6.25
  // seconds, give the easing time to settle within the tolerance.
  gun.transform().set_local_position({0.3f, -0.2f, 0.5f});
  step(400);
  const vx::vec3 at = gun.transform().local_position();
  EXPECT_NEAR(at.x, 0, 1e-4f);
  EXPECT_NEAR(at.y, 0.015f, 1e-4f);
  EXPECT_NEAR(at.z, 0, 1e-4f);
}

}  // namespace
}  // namespace rifle_test
