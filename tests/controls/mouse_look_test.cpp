// The touch look: the level's limits, the opening pan that ends paused on the objective, the turn rate
// from the field of view and the setting, the limits on the look target, which finger turns the view,
// and the tutorial's first-look prompt.
#include <gtest/gtest.h>

#include <cmath>

#include "controls_fixture.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/ui_image.h"
#include "game/mission/GameManager.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"
#include "game/weapons/MouseLook.h"
#include "game/weapons/MyInputEvent.h"

namespace controls_test {
namespace {

/// Noise the hand shake may add to one frame's turn, in degrees.
constexpr float shake = 0.005f;

// The level number and the prisoner flag decide whether the level's pitch limits apply; the two
// pitch values are the result expected for that choice.
struct limits_case {
  const char* name;
  int level_no;
  bool prisoner;
  float min_pitch, max_pitch;
};

class MouseLookStartTest : public controls_world, public ::testing::WithParamInterface<limits_case> {};

TEST_P(MouseLookStartTest, TakesTheLevelsYawLimitsAndStartAngleAndItsPitchOnlyOnLevelOneOrPrisonerLevels) {
  const limits_case& c = GetParam();
  // The level number is static and is read when the look starts, so it is set before the first
  // frame.
  game::GameManager::level_no = c.level_no;
  add_hud();
  add_level({58, -50, 20}, {20, -40, 0}, c.prisoner);
  game::MouseLook& look = add_look();
  // The look takes over the level's limits in this first frame; before it, the fields still hold
  // their own values.
  step();
  EXPECT_FLOAT_EQ(look.x_min_limit, -50);
  EXPECT_FLOAT_EQ(look.x_max_limit, 58);
  EXPECT_FLOAT_EQ(look.start_x_rot_value, 20);
  EXPECT_FLOAT_EQ(look.y_min_limit, c.min_pitch);
  EXPECT_FLOAT_EQ(look.y_max_limit, c.max_pitch);
  // The pan itself runs inside its own wide limits.
  EXPECT_FLOAT_EQ(look.minimumX, -360);
  EXPECT_FLOAT_EQ(look.maximumX, 360);
  EXPECT_FLOAT_EQ(look.minimumY, 0);
  EXPECT_FLOAT_EQ(look.maximumY, 40);
}

// Level 1 and a prisoner level 7 take the level's pitch of -40 to 20, while a plain level 7 keeps
// the look's own -60 to 60. The lambda turns the row name into the test name, so names must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, MouseLookStartTest,
                         ::testing::Values(limits_case{"level_1", 1, false, -40, 20},
                                           limits_case{"prisoner_level", 7, true, -40, 20},
                                           limits_case{"other_level", 7, false, -60, 60}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(controls_world, WithoutALevelTheLookKeepsItsOwnLimitsAndPansTo35) {
  add_hud();
  game::MouseLook& look = add_look();
  step();
  EXPECT_FLOAT_EQ(look.start_x_rot_value, 35);
  EXPECT_FLOAT_EQ(look.x_min_limit, -360);
  EXPECT_FLOAT_EQ(look.x_max_limit, 360);
  EXPECT_FLOAT_EQ(look.y_min_limit, -60);
  EXPECT_FLOAT_EQ(look.y_max_limit, 60);
}

class OpeningPanTest : public controls_world {
 protected:
  OpeningPanTest() {
    add_hud();
    add_level({58, -58, 35}, {20, -40, 0});
    panel = &world.create_object("objective");
    panel->set_active(false);
    look = &add_look();
    // The panel is handed over before any frame runs, so it is in place when the pan ends and has
    // to show it.
    look->mission_objective_panel = panel->self();
  }
  vx::game_object* panel;
  game::MouseLook* look;
};

TEST_F(OpeningPanTest, PansToTheStartAngleIgnoringTouchesThenPausesOnTheObjective) {
  int frames = 0;
  // Starting below 0 lets the first frame pass the "moves toward the start angle" check, while the
  // speed check below clamps this value to 0 and measures from there.
  float last_target = -1;
  // The finger goes down before the pan's first frame and then moves 50 pixels a frame, so any
  // touch the pan let through would disturb the target or claim the look.
  input.inject_touch(3, vx::touch_phase::began, {600, 300});
  // The exact comparison works because the pan lands on the start angle itself and does not
  // overshoot. At 300 degrees a second a frame adds at most 5 degrees, so 35 needs at least 7
  // frames; the cap of 100 ends the loop if the pan stalls.
  while (look->rotationXtemp != 35 && frames < 100) {
    EXPECT_FALSE(look->is_flag_ignore_limit);
    EXPECT_FLOAT_EQ(world.time_scale(), 1) << "still panning after " << frames << " frames";
    EXPECT_FALSE(panel->active_self());
    input.inject_touch(3, vx::touch_phase::moved, {600.0f + 50.0f * static_cast<float>(frames), 300});
    step();
    ++frames;
    EXPECT_GT(look->rotationXtemp, last_target) << "the target yaw only moves toward the start angle";
    EXPECT_LE(look->rotationXtemp - std::max(last_target, 0.0f), 300 * frame + 1e-4f) << "at 300 degrees a second";
    last_target = look->rotationXtemp;
  }
  // The frame the target arrives ends the pan.
  EXPECT_TRUE(look->is_flag_ignore_limit);
  EXPECT_FLOAT_EQ(world.time_scale(), 0);
  EXPECT_TRUE(panel->active_self());
  EXPECT_EQ(look->slider_finger_id, -1) << "the pan took no finger";
  // Once the pan is over, its wide limits give way to the level's: yaw goes from +-360 to +-58.
  EXPECT_FLOAT_EQ(look->minimumX, -58);
  EXPECT_FLOAT_EQ(look->maximumX, 58);
  EXPECT_FLOAT_EQ(look->minimumY, -60);
  EXPECT_FLOAT_EQ(look->maximumY, 60);
  EXPECT_GT(look->transform().forward().x, 0.1f) << "the player has turned toward positive yaw";
}

TEST_F(OpeningPanTest, AMenuUpStopsThePan) {
  step();
  const float reached = look->rotationXtemp;
  // A mode other than 0 freezes the pan without stopping time. The 60 frames that follow would be
  // ample to finish it, so an unchanged target and a time scale of 1 show that it really waited.
  look->gui_script->Mode = 1;
  step(60);
  EXPECT_FLOAT_EQ(look->rotationXtemp, reached);
  EXPECT_FLOAT_EQ(world.time_scale(), 1);
  // Back in mode 0 the pan goes on from where it stopped and reaches its end.
  look->gui_script->Mode = 0;
  step(60);
  EXPECT_TRUE(look->is_flag_ignore_limit);
}

/// The look after its pan, on a level with yaw limits of +-58 and pitch limits of -40..20.
class TouchLookTest : public controls_world {
 protected:
  TouchLookTest() {
    // On level 1 the look adopts the level's pitch limits, which the clamping test below depends
    // on.
    game::GameManager::level_no = 1;
    add_hud();
    add_level({58, -58, 0}, {20, -40, 0});
    look = &add_look();
    finish_pan(*look);
  }
  /// Presses `finger` and drags it by `by` pixels in one move.
  void drag(int finger, vx::vec2 by, vx::vec2 from = {600, 300}) {
    // The finger is left down at the end of the drag, so a test can go on with further moves,
    // given as absolute positions, or release it.
    press(finger, from);
    move(finger, from + by);
  }
  game::MouseLook* look;
};

// The expected rate is the field of view of the camera in use divided by 600, times the setting.
struct rate_case {
  const char* name;
  bool zooming;
  bool scope_known;
  float setting;
  float degrees_per_pixel;
};

class TurnRateTest : public TouchLookTest, public ::testing::WithParamInterface<rate_case> {};

TEST_P(TurnRateTest, OnePixelTurnsTheTargetByTheFieldOfViewOver600TimesTheSetting) {
  const rate_case& c = GetParam();
  vx::game_object& scope = world.create_object("scope_camera", &player->transform());
  scope.add_component<vx::camera>().field_of_view = 11;
  // The scope camera exists in each case, but the look learns of it only through this message;
  // without it, zooming still uses the main camera's field of view.
  if (c.scope_known) world.send_message(*player, game::msg::currently_gun_zoom_cam_active, scope.self());
  // Zooming and the sensitivity are static, so each case sets both instead of inheriting what an
  // earlier test left.
  game::Gun::Zooming = c.zooming;
  game::MouseLook::sensitivity = c.setting;
  drag(1, {20, 10});
  EXPECT_NEAR(look->rotationXtemp, 20 * c.degrees_per_pixel, shake);
  EXPECT_NEAR(look->rotationYtemp, 10 * c.degrees_per_pixel, shake);
  EXPECT_GT(look->rotationX, 0);
  EXPECT_GT(look->transform().forward().y, 0) << "dragging up looks up";
}

// The main camera gives 60 / 600 = 0.1 degrees a pixel, and a setting of 2 doubles it. Through the
// scope, 11 / 600 makes the same drag turn about a fifth as far.
INSTANTIATE_TEST_SUITE_P(Cameras, TurnRateTest,
                         ::testing::Values(rate_case{"main_camera", false, true, 1, 0.1f},
                                           rate_case{"setting_two", false, true, 2, 0.2f},
                                           rate_case{"through_the_scope", true, true, 1, 11.0f / 600},
                                           rate_case{"zoomed_without_a_scope_camera", true, false, 1, 0.1f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TouchLookTest, TheLookTargetStaysWithinTheLevelsLimits) {
  // At 0.1 degrees a pixel this asks for 200 degrees on both axes, far past 58 and 20. The next
  // move goes back by thousands of pixels and must stop at the opposite limits.
  drag(1, {2000, 2000});
  EXPECT_FLOAT_EQ(look->rotationXtemp, 58);
  EXPECT_FLOAT_EQ(look->rotationYtemp, 20);
  move(1, {-4000, -4000});
  EXPECT_FLOAT_EQ(look->rotationXtemp, -58);
  EXPECT_FLOAT_EQ(look->rotationYtemp, -40);
}

TEST_F(TouchLookTest, OnlyTheFirstFingerDownWhileNoneIsClaimedTurnsTheView) {
  press(1, {300, 300});
  press(2, {900, 300});
  // Had the second finger counted, its 100 pixels would have turned the view by 10 degrees.
  move(2, {1000, 300});
  EXPECT_FLOAT_EQ(look->rotationXtemp, 0) << "the second finger does not turn the view";
  move(1, {310, 300});
  EXPECT_NEAR(look->rotationXtemp, 1, shake);

  release(1, {310, 300});
  EXPECT_EQ(look->slider_finger_id, -1);
  // A finger claims the look on its press, not on a move, so freeing the claim does not hand it to
  // a finger that is already down.
  move(2, {1100, 300});
  EXPECT_NEAR(look->rotationXtemp, 1, shake) << "a finger already down does not take over";
  press(3, {600, 300});
  move(3, {610, 300});
  EXPECT_NEAR(look->rotationXtemp, 2, shake) << "a new finger claims the look";
}

TEST_F(TouchLookTest, TheDialsFingerNeverTurnsTheViewUntilTheDialLetsItGo) {
  // The message reserves finger 4 for the dial, so its press must leave the claim free for finger
  // 5.
  world.send_message(*player, game::msg::do_not_move, 4);
  drag(4, {100, 0});
  EXPECT_FLOAT_EQ(look->rotationXtemp, 0);
  EXPECT_EQ(look->slider_finger_id, -1) << "the dial's finger claims nothing";
  drag(5, {10, 0});
  EXPECT_NEAR(look->rotationXtemp, 1, shake) << "another finger looks meanwhile";
  release(5, {610, 300});

  world.send_message(*player, game::msg::now_move);
  // Letting go of the dial does not make a finger already down claim the look: it has to be lifted
  // and pressed again. The new 10 pixels then add 1 degree to the 1 from finger 5.
  release(4, {700, 300});
  drag(4, {10, 0});
  EXPECT_NEAR(look->rotationXtemp, 2, shake) << "once let go, that finger looks like any other";
}

TEST_F(TouchLookTest, AFingerPressedOnAControlWorksTheControlAndNotTheView) {
  // The button and the look area do not overlap, so each press has one element under it. The image
  // makes the button take the finger, while the look area's MyInputEvent lets it through to the
  // look.
  element("fire_button", {{1000, 100}, {1200, 300}}).add_component<vx::ui_image>();
  element("look_area", {{0, 0}, {900, 720}}).add_component<game::MyInputEvent>();
  drag(1, {-100, 0}, {1100, 200});
  EXPECT_FLOAT_EQ(look->rotationXtemp, 0);
  drag(2, {10, 0}, {400, 300});
  EXPECT_NEAR(look->rotationXtemp, 1, shake) << "the look area is part of the look";
}

TEST_F(TouchLookTest, WhileTheSliderObjectIsActiveTouchesDoNothing) {
  vx::game_object& blocker = world.create_object("store_panel");
  look->slider_obj = blocker.self();
  look->rotationXtemp = 500;  // beyond the limits: not even the clamp runs
  drag(1, {100, 0});
  EXPECT_FLOAT_EQ(look->rotationXtemp, 500);
  EXPECT_EQ(look->slider_finger_id, -1);
  // With the blocker off, the next frame clamps the target again, from 500 down to 58.
  blocker.set_active(false);
  step();
  EXPECT_FLOAT_EQ(look->rotationXtemp, 58);
}

TEST_F(TouchLookTest, AFingerHeldAcrossAMenuKeepsItsClaim) {
  drag(1, {10, 0});
  look->gui_script->Mode = 1;
  // The finger travels 90 pixels while the menu is up, and they are not made up for later: after
  // the menu only the last 10 pixels count, giving 2 degrees in total and not 11.
  move(1, {700, 300});
  EXPECT_NEAR(look->rotationXtemp, 1, shake) << "no look while a menu is up";
  look->gui_script->Mode = 0;
  move(1, {710, 300});
  EXPECT_NEAR(look->rotationXtemp, 2, shake);
}

// A player quicker than the prompt's delay has moved on to the zoom step when it comes due: it stays unsent.
TEST_F(TouchLookTest, TheZoomPromptIsDroppedWhenTheTutorialMovedOnBeforeItWasDue) {
  cue_probe& tutorial = add_probe(game::tags::tutorial, "tutorial");
  vx::player_prefs::current().set_int(game::keys::tut, 1);
  drag(1, {10, 0});
  move(1, {620, 300});
  release(1, {620, 300});
  vx::player_prefs::current().set_int(game::keys::tut, 2);
  // 120 frames are 2 seconds, longer than the prompt's delay of 1.5, so the due time passes within
  // them. The tutorial step must therefore be checked when the prompt comes due, not just when it
  // is scheduled.
  step(120);
  EXPECT_EQ(tutorial.count(msg::Zoom_tut), 0);
}

TEST_F(TouchLookTest, TheFirstLookOfTheTutorialsLookStepAsksForTheZoomStepOnce) {
  const struct {
    int tut;
    int prompts;
  } cases[] = {{1, 1}, {2, 0}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tut);
    // The flag keeps the look from asking twice, so it is cleared to give each case a first look
    // of its own.
    look->once = false;
    cue_probe& tutorial = add_probe(game::tags::tutorial, "tutorial");
    vx::player_prefs::current().set_int(game::keys::tut, c.tut);
    drag(1, {10, 0});
    move(1, {620, 300});
    step(88);  // 1.5 s from the first look is 90 frames
    EXPECT_EQ(tutorial.count(msg::Zoom_tut), 0);
    step(2);
    EXPECT_EQ(tutorial.count(msg::Zoom_tut), c.prompts);
    // The finger is still down through these 2 seconds, so a prompt that repeated would raise the
    // count here.
    step(120);
    EXPECT_EQ(tutorial.count(msg::Zoom_tut), c.prompts);
    release(1, {620, 300});
    // Each case adds a new probe with the same tag, so the old one is switched off to leave a
    // single active receiver.
    tutorial.object().set_active(false);
  }
}

}  // namespace
}  // namespace controls_test
