// The mission's controls as authored in content/prefabs/ui/mission_controls.json, played by finger
// against a player with a weapon holder, a rifle and the look: every control reaches what it is bound to.
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_slider.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "game/weapons/MouseLook.h"

namespace controls_test {
namespace {

class MissionControlsTest : public controls_world {
 protected:
  MissionControlsTest() {
    add_hud();
    look = &add_look();
    vx::game_object& rifle_object = world.create_object("rifle", &player->transform());
    rifle_object.set_tag(game::tags::gun);
    rifle = &rifle_object.add_component<game::Gun>();
    auto& holder = player->add_component<game::GunHanddle>();
    holder.FPScamera = *main_camera;
    holder.Guns = {nullptr, *rifle};
    fade = &add_probe(game::tags::fade, "fade");
    // The database must be installed before vx::assets() is used on the next line.
    vx::install_assets(std::make_unique<vx::asset_db>());
    controls = &vx::instantiate(world, *vx::assets().get<vx::prefab>("ui/mission_controls"));
    finish_pan(*look);
    // This must follow finish_pan, which restores the time scale; 20 frames are then a third of a
    // second of game time.
    step(20);  // past the rifle's fire rate
  }
  // The installed database is global, so it is removed here rather than left for the next test.
  ~MissionControlsTest() override { vx::install_assets(nullptr); }

  /// The screen rectangle of a control, by its path below the canvas.
  vx::rect area_of(const std::string& path) {
    vx::transform* found = controls->transform().find(path);
    // An ASSERT cannot be used in a function that returns a value, so a wrong path is recorded as
    // a failure and an empty rectangle is returned.
    EXPECT_NE(found, nullptr) << path;
    return found ? found->object().get_component<vx::rect_transform>()->screen_rect() : vx::rect{};
  }
  void tap(const std::string& path) {
    // The centre is read once, before the press, so both events land on the same point even if the
    // control moves when pressed.
    const vx::vec2 at = area_of(path).center();
    press(0, at);
    release(0, at);
  }
  /// Presses a finger at `from`, drags it to `to` and lifts it there.
  void swipe(int finger, vx::vec2 from, vx::vec2 to) {
    press(finger, from);
    move(finger, to);
    release(finger, to);
  }

  game::MouseLook* look;
  game::Gun* rifle;
  cue_probe* fade;
  vx::game_object* controls;
};

TEST_F(MissionControlsTest, LoadsWithoutAComplaint) {
  // The log capture is the fixture's first member, built before the world, so it also covers the
  // prefab's loading and its first frames.
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
  EXPECT_EQ(logs.count(vx::log_level::warning), 0);
}

TEST_F(MissionControlsTest, TheFireAndScopeButtonsWorkTheRifle) {
  tap("zoom_button");
  EXPECT_TRUE(game::Gun::Zooming);
  // The count is taken after the scope tap, so the difference below belongs to the fire button
  // alone.
  const int loaded = rifle->AmmoIn;
  tap("fire_button");
  EXPECT_EQ(rifle->AmmoIn, loaded - 1);
  tap("zoom_button");
  EXPECT_FALSE(game::Gun::Zooming);
  EXPECT_FLOAT_EQ(look->rotationXtemp, 0) << "tapping the buttons does not turn the view";
}

TEST_F(MissionControlsTest, TheZoomStepButtonsStepTheZoom) {
  // Five taps are more than the zoom has steps, and the index stops at 3. One tap out then gives
  // 2, which shows that the surplus taps were not stored up.
  for (int i = 0; i < 5; ++i) tap("zoom_in_button");
  EXPECT_EQ(game::Gun::IndexZoom, 3);
  tap("zoom_out_button");
  EXPECT_EQ(game::Gun::IndexZoom, 2);
}

TEST_F(MissionControlsTest, TheSensitivitySliderStoresTheSetting) {
  const vx::rect slider = area_of("sensitivity_slider");
  EXPECT_FLOAT_EQ(controls->transform().find("sensitivity_slider")->object().get_component<vx::ui_slider>()->value(),
                  0.5f);
  // The finger ends 50 pixels beyond the slider's end, so the slider must keep following it
  // outside its own area and clamp: 2 at the right end, 0.1 at the left.
  swipe(1, slider.center(), {slider.max.x + 50, slider.center().y});
  EXPECT_FLOAT_EQ(vx::player_prefs::current().get_float(game::keys::sen_value), 2);
  EXPECT_FLOAT_EQ(game::MouseLook::sensitivity, 2);
  swipe(1, slider.center(), {slider.min.x - 50, slider.center().y});
  EXPECT_FLOAT_EQ(vx::player_prefs::current().get_float(game::keys::sen_value), 0.1f);
}

TEST_F(MissionControlsTest, RaisingTheZoomSliderCuesTheFade) {
  const vx::rect slider = area_of("zoom_slider");
  press(1, {slider.center().x, slider.max.y - 5});
  step();
  EXPECT_EQ(fade->count(msg::fade_in), 1);
  // Going down to the bottom counts a second cue, so the fade answers a change in either
  // direction.
  move(1, {slider.center().x, slider.min.y});
  step();
  EXPECT_EQ(fade->count(msg::fade_in), 2);
  release(1, {slider.center().x, slider.min.y});
  EXPECT_FLOAT_EQ(look->rotationYtemp, 0) << "dragging the zoom slider does not pitch the view";
}

TEST_F(MissionControlsTest, TheDialOwnsItsFingerAndFeedsTheRifle) {
  const vx::rect dial = area_of("radial_dial");
  press(2, dial.center());
  // The dial reports the finger that holds it, which reserves that finger from the look; -1 after
  // the release means none is reserved.
  EXPECT_EQ(look->slider_finger_id_not_move, 2);
  move(2, {dial.center().x, dial.center().y / 2});
  EXPECT_FLOAT_EQ(rifle->value_radial_slider, 50);
  release(2, {dial.center().x, dial.center().y / 2});
  EXPECT_EQ(look->slider_finger_id_not_move, -1);
  // The drag was purely vertical, so a leak into the look would show up as pitch.
  EXPECT_FLOAT_EQ(look->rotationYtemp, 0);
}

TEST_F(MissionControlsTest, ADragOnTheLookAreaTurnsTheView) {
  swipe(3, {640, 400}, {660, 400});
  // 20 pixels at a field of view of 60 and a setting of 1 give 20 x 60 / 600 = 2 degrees; the
  // tolerance leaves room for hand shake.
  EXPECT_NEAR(look->rotationXtemp, 2, 0.005f);
}

}  // namespace
}  // namespace controls_test
