// The look area's drag panel: presses, drags and releases become the rig's look input, damped by the
// sensitivity slider; the rig takes each drag once; a release in the tutorial's look step moves it on.
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/ui_slider.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/FPSController.h"
#include "game/weapons/MyInputEvent.h"

namespace controls_test {
namespace {

class DragPanelTest : public controls_world {
 protected:
  DragPanelTest() {
    // The rig is made before the panel, so it updates first: the order in which a rig could take a
    // drag twice.
    vx::game_object& rig_object = world.create_object("rig");
    world.create_object("view", &rig_object.transform()).add_component<vx::camera>();
    rig = &rig_object.add_component<game::FPSController>();
    panel = &element("look_area", {{0, 0}, {1280, 720}}).add_component<game::MyInputEvent>();
    panel->controller = *rig;
    step();
  }
  game::FPSController* rig;
  game::MyInputEvent* panel;
};

TEST_F(DragPanelTest, ADragBecomesTheRigsLookInputForThatFrameOnly) {
  press(0, {600, 300});
  EXPECT_TRUE(panel->isDetecting);
  EXPECT_EQ(panel->lastMousePosition, (vx::vec2{600, 300}));
  move(0, {640, 280});
  EXPECT_EQ(panel->mouseDirection, (vx::vec2{1.0f, -0.5f}));
  EXPECT_FLOAT_EQ(rig->rotationXtemp, 15) << "40 px x 0.025 x the rig's sensitivity 15";
  step(3);
  EXPECT_FLOAT_EQ(rig->rotationXtemp, 15) << "a finger that holds still stops turning the rig";
  EXPECT_EQ(panel->mouseDirection, (vx::vec2{}));
  move(0, {660, 280});
  EXPECT_FLOAT_EQ(rig->rotationXtemp, 22.5f);
  release(0, {660, 280});
  EXPECT_FALSE(panel->isDetecting);
  EXPECT_EQ(rig->mouseDirection, (vx::vec2{}));
}

TEST_F(DragPanelTest, TheSensitivitySliderDampsTheDrag) {
  auto& slider = world.create_object("sensitivity").add_component<vx::ui_slider>();
  panel->sen_slider = slider;
  const struct {
    float slider;
    float x;
  } cases[] = {{0, 1.0f}, {0.5f, 0.65f}, {1, 0.3f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slider);
    slider.set_value(c.slider);
    press(0, {600, 300});
    move(0, {640, 300});
    EXPECT_NEAR(panel->mouseDirection.x, c.x, 1e-5f);
    release(0, {640, 300});
  }
}

TEST_F(DragPanelTest, AReleaseDuringTheLookStepCallsTheTutorialsZoomStep) {
  cue_probe& tutorial = add_probe(game::tags::tutorial, "tutorial");
  panel->tutorialComponent = tutorial;
  for (int tut : {0, 2, 1}) {
    vx::player_prefs::current().set_int(game::keys::tut, tut);
    press(0, {600, 300});
    release(0, {600, 300});
  }
  EXPECT_EQ(tutorial.lines(), std::vector<std::string>{msg::Zoom_tut.str()});
}

TEST_F(DragPanelTest, WorksWithoutARig) {
  panel->controller = nullptr;
  press(0, {600, 300});
  move(0, {680, 300});
  EXPECT_FLOAT_EQ(panel->mouseDirection.x, 2);
  release(0, {680, 300});
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

}  // namespace
}  // namespace controls_test
