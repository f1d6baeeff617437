// The fire, zoom and zoom-step buttons and the zoom slider's cue to the fade overlay.
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/ui_slider.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/FPSInputController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "game/weapons/ZoomInOut.h"

namespace controls_test {
namespace {

// A step at either end stays put: zoomIn from 3 gives 3 and zoomOut from 0 gives 0. IndexZoom is
// static and outlives the button, so each row sets its own starting point.
TEST_F(controls_world, ZoomStepButtonsStepBetweenZeroAndThree) {
  const struct {
    int type;
    int from;
    int to;
  } cases[] = {{game::ZoomInOut::zoomIn, 0, 1},  {game::ZoomInOut::zoomIn, 2, 3},  {game::ZoomInOut::zoomIn, 3, 3},
               {game::ZoomInOut::zoomOut, 3, 2}, {game::ZoomInOut::zoomOut, 1, 0}, {game::ZoomInOut::zoomOut, 0, 0}};
  auto& button = world.create_object("zoom_step").add_component<game::ZoomInOut>();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " from " + std::to_string(c.from));
    button.btnType = c.type;
    game::Gun::IndexZoom = c.from;
    button.ButtonPressedAction();
    EXPECT_EQ(game::Gun::IndexZoom, c.to);
  }
}

// The object is inactive while the component is added, which holds back awake and on_enable.
// btnType is therefore already 2 when activation runs them, and the report can name the bad value.
TEST_F(controls_world, AZoomStepButtonOfNoKnownTypeIsReported) {
  vx::game_object& o = world.create_object("zoom_step");
  o.set_active(false);
  o.add_component<game::ZoomInOut>().btnType = 2;
  o.set_active(true);
  EXPECT_TRUE(logs.contains("ZoomInOut on \"zoom_step\": btnType 2 names no button type"));
}

/// The player with a weapon holder and one rifle (at index 1, as the front end's weapon 1), the HUD,
/// the fade overlay and the tutorial, and the controls component on a separate UI object.
class FireAndZoomTest : public controls_world {
 protected:
  // The controls object carries no weapon holder, so input_controller has to find the one on the
  // player. Guns, the camera and the slider are assigned after add_component has run awake, and
  // the steps at the end let start see them.
  FireAndZoomTest() {
    hud = &add_hud();
    vx::game_object& p = add_player();
    vx::game_object& rifle_object = world.create_object("rifle", &p.transform());
    rifle_object.set_tag(game::tags::gun);
    rifle = &rifle_object.add_component<game::Gun>();
    holder = &p.add_component<game::GunHanddle>();
    holder->FPScamera = *main_camera;
    holder->Guns = {nullptr, *rifle};
    fade = &add_probe(game::tags::fade, "fade");
    tutorial = &add_probe(game::tags::tutorial, "tutorial");
    vx::game_object& controls = world.create_object("controls");
    slider = &controls.add_component<vx::ui_slider>();
    input_controller = &controls.add_component<game::FPSInputController>();
    input_controller->zoom_slider = *slider;
    step(20);  // past the rifle's fire rate
  }
  // These point into the fixture's world, which owns the objects; nothing here deletes them.
  game::InGameGUI* hud;
  game::Gun* rifle;
  game::GunHanddle* holder;
  cue_probe* fade;
  cue_probe* tutorial;
  vx::ui_slider* slider;
  game::FPSInputController* input_controller;
};

// Zoom is a toggle, so the second press turns it off again, while one press of fire takes one
// round from AmmoIn.
TEST_F(FireAndZoomTest, AwayFromThePlayerTheButtonsWorkThePlayersWeaponHolder) {
  ASSERT_EQ(holder->CurrentGun.get(), rifle);
  input_controller->zoom_pressed();
  EXPECT_TRUE(game::Gun::Zooming);
  const int loaded = rifle->AmmoIn;
  input_controller->shoot_pressed();
  EXPECT_EQ(rifle->AmmoIn, loaded - 1) << "the rifle fired";
  input_controller->zoom_pressed();
  EXPECT_FALSE(game::Gun::Zooming);
  EXPECT_EQ(input_controller->gunHanddle.get(), holder);
  EXPECT_TRUE(tutorial->log.empty()) << "no tutorial step, no tutorial message";
}

// No step runs before the check, so the holder has to be found while the component is being added.
TEST_F(FireAndZoomTest, OnThePlayerTheButtonsTakeTheHolderBesideThem) {
  auto& beside = player->add_component<game::FPSInputController>();
  EXPECT_EQ(beside.gunHanddle.get(), holder);
}

// Zoom answers at step 2 alone and fire at step 4 alone; 3 and 5 show that a later step does not
// count as reached. The log is cleared between the presses so that each list belongs to one
// button.
TEST_F(FireAndZoomTest, TheButtonsMoveTheTutorialOnInTheirSteps) {
  const struct {
    int tut;
    std::vector<std::string> after_zoom;
    std::vector<std::string> after_fire;
  } cases[] = {{2, {msg::zoom_move_tut.str()}, {}}, {4, {}, {msg::complete_tut.str()}}, {3, {}, {}}, {5, {}, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tut);
    vx::player_prefs::current().set_int(game::keys::tut, c.tut);
    tutorial->clear();
    input_controller->zoom_pressed();
    EXPECT_EQ(tutorial->lines(), c.after_zoom);
    tutorial->clear();
    input_controller->shoot_pressed();
    EXPECT_EQ(tutorial->lines(), c.after_fire);
  }
}

// The counts are running totals. The line lies at 0.05, which belongs to the upper side: 0.04 to
// 0.05 is a crossing, 0.05 to 0.049 is another, and 0.3 to 0.5 is none. The slider is read once a
// frame, hence a step after each change.
TEST_F(FireAndZoomTest, EachCrossingOfTheZoomSliderSendsOneFadeIn) {
  const struct {
    float value;
    int fades;
  } frames[] = {{0, 0}, {0.3f, 1}, {0.5f, 1}, {0, 2}, {0.04f, 2}, {0.05f, 3}, {0.05f, 3}, {0.05f, 3}, {0.049f, 4}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.value);
    slider->set_value(f.value);
    step();
    EXPECT_EQ(fade->count(msg::fade_in), f.fades);
  }
}

// The crossing to 0.8 is held back, not lost: three frames under the menu send nothing, and the
// first frame after it closes sends the one cue.
TEST_F(FireAndZoomTest, TheSliderCueWaitsWhileAMenuIsUp) {
  hud->Mode = 1;
  slider->set_value(0.8f);
  step(3);
  EXPECT_EQ(fade->count(msg::fade_in), 0);
  hud->Mode = 0;
  step();
  EXPECT_EQ(fade->count(msg::fade_in), 1);
}

}  // namespace
}  // namespace controls_test
