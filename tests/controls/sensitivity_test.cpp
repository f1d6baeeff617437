// The look-sensitivity setting: its default on a fresh install, the half-scale slider, the clamp of what
// the slider stores, and reloading when the slider becomes active again.
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/ui_slider.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/MouseLook.h"
#include "game/weapons/sensitivity_value.h"

namespace controls_test {
namespace {

class SensitivityTest : public controls_world {
 protected:
  /// A slider bound to a sensitivity_value on the same object, as the controls canvas has it.
  game::sensitivity_value& add_setting() {
    vx::game_object& o = world.create_object("sensitivity");
    slider = &o.add_component<vx::ui_slider>();
    auto& setting = o.add_component<game::sensitivity_value>();
    setting.sen_slider = *slider;
    slider->on_value_changed_calls().add(o.self(), "sensitivity_value", "on_slider_change");
    setting.set_value();
    return setting;
  }
  float stored() const { return vx::player_prefs::current().get_float(game::keys::sen_value); }

  vx::ui_slider* slider = nullptr;
};

TEST_F(SensitivityTest, AFreshInstallShowsHalfAndLooksAtOneAndWritesOne) {
  game::MouseLook::sensitivity = 0.3f;
  add_setting();
  step();
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_FLOAT_EQ(game::MouseLook::sensitivity, 1.0f);
  ASSERT_TRUE(vx::player_prefs::current().has_key(game::keys::sen_value));
  EXPECT_FLOAT_EQ(stored(), 1.0f);
}

TEST_F(SensitivityTest, AStoredSettingIsShownAtHalfAndUsedAsItIs) {
  for (float setting : {0.1f, 1.6f, 2.0f}) {
    SCOPED_TRACE(setting);
    vx::player_prefs::current().set_float(game::keys::sen_value, setting);
    add_setting();
    EXPECT_FLOAT_EQ(slider->value(), setting / 2);
    EXPECT_FLOAT_EQ(game::MouseLook::sensitivity, setting);
    EXPECT_FLOAT_EQ(stored(), setting) << "loading never rewrites a stored setting";
  }
}

struct slider_case {
  float moved_to;
  float stored;
  float shown;
};

TEST_F(SensitivityTest, MovingTheSliderStoresTwiceItsValueWithinPointOneToTwo) {
  add_setting();
  const slider_case cases[] = {
      {1.0f, 2.0f, 1.0f},    // the top of the slider is the top of the range
      {0.02f, 0.1f, 0.05f},  // below the range: the lower clamp, and the slider springs back to it
      {0.6f, 1.2f, 0.6f},
      {0.0f, 0.1f, 0.05f},
  };
  for (const slider_case& c : cases) {
    SCOPED_TRACE(c.moved_to);
    slider->set_value(c.moved_to);
    EXPECT_FLOAT_EQ(stored(), c.stored);
    EXPECT_FLOAT_EQ(slider->value(), c.shown);
    EXPECT_FLOAT_EQ(game::MouseLook::sensitivity, c.stored);
  }
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

TEST_F(SensitivityTest, BecomingActiveAgainLoadsTheStoredSetting) {
  add_setting();
  step();
  vx::player_prefs::current().set_float(game::keys::sen_value, 1.4f);
  slider->object().set_active(false);
  slider->object().set_active(true);
  EXPECT_FLOAT_EQ(slider->value(), 0.7f);
  EXPECT_FLOAT_EQ(game::MouseLook::sensitivity, 1.4f);
}

}  // namespace
}  // namespace controls_test
