// Identifying a target person: the timer, the arrow it ends with, abandoning it, and the HUD's bar.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "engine/ui/ui_image.h"
#include "game/weapons/identifying_controller.h"
#include "game/weapons/identity_shower.h"

namespace combat_test {
namespace {

using game::identity_shower;

// Builds the person to identify and the HUD's bar that follows the timer. `bar` stays null when a
// test asks for no bar, so such a test must not read it.
class identification : public combat_world {
 protected:
  /// A person with both arrows hidden and, unless left out, the HUD's bar.
  identity_shower& add_person(bool high, float duration = 1.5f, bool with_bar = true) {
    if (with_bar) {
      // The tagged parent stays active, so it can be found and sent messages, while the image
      // under it is what gets shown and hidden.
      vx::game_object& b = world.create_object("identification");
      b.set_tag(tags::identifying_controller);
      vx::game_object& image = world.create_object("bar", &b.transform());
      bar = &image.add_component<vx::ui_image>();
      bar->set_fill_amount(0);
      image.set_active(false);
      auto& c = b.add_component<game::identifying_controller>();
      c.image_for_identifying = image.self();
      c.speed = 100;  // the bar follows the timer without lag
    }
    vx::game_object& p = world.create_object("person");
    auto& s = p.add_component<identity_shower>();
    s.target_is_high = high;
    // Duration and markers are set before the step below, so the person starts with its final
    // values.
    s.total_time = duration;
    vx::game_object& up = world.create_object("high", &p.transform());
    vx::game_object& down = world.create_object("low", &p.transform());
    up.set_active(false);
    down.set_active(false);
    s.tex_for_high = up.self();
    s.tex_for_low = down.self();
    step();
    return s;
  }
  vx::ui_image* bar = nullptr;
};

TEST_F(identification, after_the_full_time_a_high_target_shows_only_the_high_marker) {
  identity_shower& s = add_person(true);
  // The two looks fall either side of the 1.5 s, which is 90 frames: 1.4 s is 84 frames, and 0.15
  // s more makes 93.
  s.start_visibility_timer();
  run_for(1.4f);
  EXPECT_FALSE(s.identified_or_not());
  EXPECT_TRUE(bar->object().active_self()) << "the bar shows while the timer runs";
  run_for(0.15f);
  EXPECT_TRUE(s.identified_or_not());
  EXPECT_TRUE(s.tex_for_high->active_self());
  EXPECT_FALSE(s.tex_for_low->active_self());
  EXPECT_FALSE(bar->object().active_self()) << "the bar goes when the target is known";
}

TEST_F(identification, a_discarded_timer_needs_the_full_time_again) {
  identity_shower& s = add_person(false);
  s.start_visibility_timer();
  run_for(1.0f);
  // Had the first second been kept, the next one would bring the timer to 2 s, past the 1.5 s
  // needed. From zero, 1 s is 60 frames and still short, and 0.55 s more makes 93 of the 90 frames
  // needed.
  s.discard_timer();
  EXPECT_FALSE(s.identifying_or_not());
  s.start_visibility_timer();
  run_for(1.0f);
  EXPECT_FALSE(s.identified_or_not()) << "1 s of a fresh 1.5 s";
  run_for(0.55f);
  EXPECT_TRUE(s.bool_for_low);
  EXPECT_TRUE(s.tex_for_low->active_self());
  // The same call that threw away a running timer above must not undo a finished one.
  s.discard_timer();
  EXPECT_TRUE(s.identified_or_not()) << "once known, a discard only hides the bar";
}

// The bar measures the person's own duration: half of a 3 s timer is half a bar.
TEST_F(identification, the_bar_fills_over_the_configured_duration) {
  identity_shower& s = add_person(true, 3.0f);
  s.start_visibility_timer();
  // 1.5 s is also the default duration here, so a bar that measured against that instead of the
  // person's 3 s would be full by now. One frame moves this bar by 1/180, well inside the
  // tolerance.
  run_for(1.5f);
  EXPECT_NEAR(bar->fill_amount(), 0.5f, 0.02f);
}

// No timer runs here: the bar is filled by hand and sent the timer's messages directly. A further
// `fill_the_bar` must not lower a full bar; `disable_it` is what empties and hides it.
TEST_F(identification, a_full_bar_stays_full_until_it_is_disabled) {
  add_person(true);
  vx::game_object& b = *world.find_with_tag(tags::identifying_controller);
  bar->set_fill_amount(1);
  world.send_message(b, msg::fill_the_bar, 1.4f);
  EXPECT_FLOAT_EQ(bar->fill_amount(), 1);
  world.send_message(b, msg::disable_it);
  EXPECT_FLOAT_EQ(bar->fill_amount(), 0);
  EXPECT_FALSE(bar->object().active_self());
}

TEST_F(identification, without_a_bar_the_timer_still_marks_the_target) {
  // Without the HUD's object nobody is there to receive the bar's messages, and the timer must
  // finish all the same. The empty log shows that a missing bar is not reported as a problem.
  identity_shower& s = add_person(true, 1.5f, false);
  s.start_visibility_timer();
  run_for(1.6f);
  EXPECT_TRUE(s.tex_for_high->active_self());
  EXPECT_TRUE(logs.entries().empty());
}

}  // namespace
}  // namespace combat_test
