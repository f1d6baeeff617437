// The radial zoom dial: how a vertical drag becomes its value, what it draws, what it tells the rifle and
// the look, and the press at the very bottom of the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "controls_fixture.h"
#include "engine/core/transform.h"
#include "engine/math/scalar.h"
#include "engine/ui/ui_image.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/radial_slider_zoom.h"

namespace controls_test {
namespace {

/// Fill of the bar for a dial value: the dial sweeps 155 of 360 degrees.
float fill_of(float value) { return value / 100 * 155 / 360; }

/// The knob's turn about z in degrees, in -180..180.
float knob_turn(const vx::transform& knob) {
  // The angle can come back in 0..360, so a turn of -38.75 read as 321.25 is folded back to -38.75
  // and compares with the negative turns the tests expect.
  float z = knob.local_euler_angles().z;
  return z > 180 ? z - 360 : z;
}

class RadialDialTest : public controls_world {
 protected:
  // add_component runs awake before _bar and button are assigned, so start, run by the closing
  // step, is the first start-up call that finds both set. Presses at x 1100 and 1200 land on the
  // element, and one at x 300 misses it.
  RadialDialTest() {
    player_probe = &add_probe(game::tags::Player, "player");
    gun = &add_probe(game::tags::gun, "rifle");
    vx::game_object& dial_object = element("dial", {{1000, 0}, {1280, 720}});
    bar = &dial_object.add_component<vx::ui_image>();
    bar->set_fill_method(vx::image_fill::radial360);
    knob = &world.create_object("knob", &dial_object.transform()).transform();
    dial = &dial_object.add_component<game::radial_slider_zoom>();
    dial->_bar = *bar;
    dial->button = *knob;
    step();
  }
  cue_probe* player_probe;
  cue_probe* gun;
  vx::ui_image* bar;
  vx::transform* knob;
  game::radial_slider_zoom* dial;
};

TEST_F(RadialDialTest, ADragDownFromThePressSetsTheValueDrawsItAndSendsItToTheRifle) {
  press(2, {1100, 400});
  EXPECT_EQ(dial->slider_finger_id, 2);
  EXPECT_EQ(player_probe->lines(), std::vector<std::string>{msg::do_not_move.str() + "(2)"});

  // The value is the downward drag as a share of the press height, (400 - y) / 400 * 100: y 300
  // gives 25 and y 500 gives -25. The rows with -25 and 100 are sent on but leave the drawing
  // alone.
  const struct {
    float y;
    float value;
    bool drawn;
  } drags[] = {{300, 25, true}, {200, 50, true}, {500, -25, false}, {0, 100, false}, {40, 90, true}};
  // Holds the last value the bar accepted: after y 500 and y 0 the fill must still be that of 50,
  // about 0.215.
  float drawn_value = 0;
  for (const auto& d : drags) {
    SCOPED_TRACE(d.y);
    move(2, {1100, d.y});
    EXPECT_FLOAT_EQ(dial->_value, d.value);
    ASSERT_FALSE(gun->log.empty());
    EXPECT_EQ(gun->lines().back(),
              msg::fov_radial_slider_value.str() + "(" + std::to_string(static_cast<int>(d.value)) + ")")
        << "every value goes to the rifle, drawn or not";
    if (d.drawn) drawn_value = d.value;
    EXPECT_NEAR(bar->fill_amount(), fill_of(drawn_value), 1e-5f);
    EXPECT_NEAR(knob_turn(*knob), -360 * fill_of(drawn_value), 1e-3f);
  }

  release(2, {1100, 40});
  EXPECT_EQ(player_probe->lines().back(), msg::now_move.str());
  EXPECT_EQ(dial->slider_finger_id, -1);
  EXPECT_FALSE(dial->can_save_value);
}

// start_pos_val keeps the first press's 400 through the release, so y 300 gives (400 - 300) / 400,
// or 25. Measured from the second press at 600 it would be 50.
TEST_F(RadialDialTest, EveryLaterDragIsMeasuredFromTheVeryFirstPress) {
  press(1, {1100, 400});
  release(1, {1100, 400});
  press(1, {1100, 600});
  move(1, {1100, 300});
  EXPECT_FLOAT_EQ(dial->start_pos_val, 400);
  EXPECT_FLOAT_EQ(dial->_value, 25);
}

TEST_F(RadialDialTest, APressAtTheBottomEdgeGivesZeroInsteadOfDividingByZero) {
  press(1, {1100, 0});
  for (float y : {120.0f, 700.0f, 1.0f}) {
    move(1, {1100, y});
    EXPECT_EQ(dial->_value, 0) << "at y " << y;
    ASSERT_FALSE(gun->log.empty());
    EXPECT_EQ(gun->lines().back(), msg::fov_radial_slider_value.str() + "(0)");
  }
  // Three moves make three sends: the press itself sends the rifle nothing, and an unchanged zero
  // is sent again.
  EXPECT_EQ(gun->log.size(), 3u);
  EXPECT_NEAR(bar->fill_amount(), 0, 1e-6f);
}

TEST_F(RadialDialTest, TouchesElsewhereDoNothingUntilTheDialIsPressed) {
  press(1, {300, 400});
  move(1, {300, 100});
  EXPECT_EQ(dial->slider_finger_id, -1);
  EXPECT_TRUE(player_probe->log.empty());
  EXPECT_TRUE(gun->log.empty());
}

// Finger 2 must leave no trace: its drag to y 100 would otherwise read 75. The closing list is
// exact, so one extra message to the player would fail it.
TEST_F(RadialDialTest, OnlyTheHoldingFingerTurnsTheDialAndItsLiftReleasesIt) {
  press(1, {1100, 400});
  press(2, {1200, 600});
  move(2, {1200, 100});
  EXPECT_FLOAT_EQ(dial->_value, 0);
  release(2, {1200, 100});
  EXPECT_EQ(dial->slider_finger_id, 1);
  release(1, {1100, 400});
  EXPECT_EQ(player_probe->lines(), (std::vector<std::string>{msg::do_not_move.str() + "(1)", msg::now_move.str()}));
}

// The drawable range takes in 0 but not 100, so 60 stays on the bar through the three rejected
// values and the final 0 clears it.
TEST_F(RadialDialTest, DrawingIgnoresValuesOutsideTheDial) {
  dial->value_change(60);
  for (float v : {100.0f, 150.0f, -0.5f}) dial->value_change(v);
  EXPECT_NEAR(bar->fill_amount(), fill_of(60), 1e-6f);
  dial->value_change(0);
  EXPECT_NEAR(bar->fill_amount(), 0, 1e-6f);
  EXPECT_NEAR(knob_turn(*knob), 0, 1e-4f);
}

}  // namespace
}  // namespace controls_test
