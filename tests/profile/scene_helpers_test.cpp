// The generic scene helpers: fade, diable_after, the two parent detachers, Lightflicker,
// animation_acc_time, change_textures and texture_no.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "game/profile/Lightflicker.h"
#include "game/profile/animation_acc_time.h"
#include "game/profile/change_textures.h"
#include "game/profile/diable_after.h"
#include "game/profile/disbale_parent.h"
#include "game/profile/fade.h"
#include "game/profile/remove_parent.h"
#include "game/profile/texture_no.h"
#include "game/profile/vocabulary.h"
#include "profile_fixture.h"

namespace {

using profile_test::frame;
using profile_test::fresh_world;
using fade_helper = fresh_world;
using diable_after_helper = fresh_world;
using parent_detachers_helper = fresh_world;
using Lightflicker_helper = fresh_world;
using animation_acc_time_helper = fresh_world;
using change_textures_helper = fresh_world;
using texture_no_helper = fresh_world;

// Runs the small scene helpers in a world stepped at 1/60 s per frame and checks what they leave
// on the object: clips, active state, parent, light intensity or texture. Each case adds the
// helper, sets its fields before the first step so that its start sees them, then steps and
// compares. Timed cases check a few frames on either side of the deadline instead of the exact
// frame. The uniform cases share make_soldier and texture_of, and reach the helpers through
// messages or a start.
TEST_F(fade_helper, fade_in_cross_fades_to_its_configured_clip) {
  vx::game_object& overlay = world.create_object("fade overlay");
  overlay.set_tag(game::tags::fade);
  auto& anim = overlay.add_component<vx::animation>();
  anim.add_clip("idle", 1);
  anim.add_clip("fade_black", 0.5f);
  overlay.add_component<game::fade>().anim_name = "fade_black";
  // Something must already be playing, or there would be nothing to cross-fade from.
  anim.play("idle");
  world.step(frame);

  // The input controls reach it by tag.
  world.send_message(*world.find_with_tag(game::tags::fade), game::msg::fade_in);

  EXPECT_TRUE(anim.is_playing("fade_black"));
  EXPECT_FLOAT_EQ(anim.last_fade_length(), 0.3f) << "a cross-fade, not a cut";
}

TEST_F(diable_after_helper, switches_its_object_off_after_its_delay_each_time_it_is_enabled) {
  struct delay_case {
    float configured;  // <= 0: the default
    int frames_still_on;
  };
  // At 60 frames a second the default of 1.5 s is 90 frames: 88 frames (1.47 s) is still on, and 4
  // more (1.53 s) is off. For 0.5 s the limit is 30 frames, checked at 28 and 32.
  for (delay_case c : {delay_case{0, 88}, delay_case{0.5f, 28}}) {
    SCOPED_TRACE(c.configured);
    vx::game_object& popup = world.create_object("popup");
    // Switched off before the helper is added, so the delay is configured before the first enable
    // and counts from set_active(true).
    popup.set_active(false);
    auto& helper = popup.add_component<game::diable_after>();
    if (c.configured > 0) helper.disable_after = c.configured;
    // The second round enables the same object again, which fails if the delay is scheduled only
    // once in the component's life.
    for (int round = 0; round < 2; ++round) {
      popup.set_active(true);
      world.step_frames(c.frames_still_on, frame);
      EXPECT_TRUE(popup.active_self()) << "round " << round;
      world.step_frames(4, frame);
      EXPECT_FALSE(popup.active_self()) << "round " << round;
    }
  }
}

TEST_F(parent_detachers_helper, free_their_object_where_it_stands_and_keep_it_in_the_scene) {
  // add_component takes its type at compile time, so each helper is wrapped in a function to let
  // one loop run both.
  const std::vector<std::pair<const char*, std::function<void(vx::game_object&)>>> detachers = {
      {"disbale_parent", [](vx::game_object& o) { o.add_component<game::disbale_parent>(); }},
      {"remove_parent", [](vx::game_object& o) { o.add_component<game::remove_parent>(); }},
  };
  for (const auto& [type_name, attach] : detachers) {
    SCOPED_TRACE(type_name);
    vx::game_object& parent = world.create_object("holder");
    parent.transform().set_position({10, 0, 0});
    vx::game_object& child = world.create_object("effect", &parent.transform());
    // The local offset (1,2,0) under a parent at (10,0,0) gives the world position (11,2,0), which
    // must be unchanged after detaching.
    child.transform().set_local_position({1, 2, 0});
    attach(child);

    world.step(frame);
    EXPECT_EQ(child.transform().parent(), nullptr);
    EXPECT_EQ(child.transform().position(), (vx::vec3{11, 2, 0}));

    // Tells whether the child outlived the parent: the ref would be false if destroying the parent
    // had taken the child along.
    vx::ref<vx::game_object> kept = child;
    world.destroy(parent);
    world.step(frame);
    EXPECT_TRUE(kept) << "a detached object no longer goes with its old parent";
  }
}

TEST_F(Lightflicker_helper, keeps_its_light_between_its_bounds_and_keeps_it_moving) {
  struct bounds {
    float low, high;  // both 0: the defaults 0.5 and 2.5
  };
  for (bounds b : {bounds{0, 0}, bounds{3, 4}}) {
    vx::game_object& lamp = world.create_object("lamp");
    auto& lit = lamp.add_component<vx::light>();
    auto& flicker = lamp.add_component<game::Lightflicker>();
    if (b.high > 0) {
      flicker.minFlickerIntensity = b.low;
      flicker.maxFlickerIntensity = b.high;
    }
    // Read back from the component, so the first case tests against its real defaults and not a
    // copy of them.
    float low = flicker.minFlickerIntensity, high = flicker.maxFlickerIntensity;
    SCOPED_TRACE(std::to_string(low) + ".." + std::to_string(high));
    // Started at the opposite bounds, so the first sample replaces both and the spread comes from
    // measured values alone.
    float least = high, most = low;
    for (int i = 0; i < 600; ++i) {
      world.step(frame);
      ASSERT_GE(lit.intensity, low);
      ASSERT_LE(lit.intensity, high);
      least = std::min(least, lit.intensity);
      most = std::max(most, lit.intensity);
    }
    // Staying in bounds alone would also pass for a light that never changes. The spread must
    // exceed 0.2 for the range 0.5 to 2.5, and 0.1 for 3 to 4.
    EXPECT_GT(most - least, 0.1f * (high - low))
        << "ten seconds of flicker should cover more than a tenth of the range";
  }
}

TEST_F(animation_acc_time_helper, plays_its_clip_at_three_tenths_speed) {
  vx::game_object& flag = world.create_object("flag");
  auto& anim = flag.add_component<vx::animation>();
  anim.add_clip("wave", 1.0f);
  // A control clip: its speed must stay 1, which shows that only the named clip is slowed.
  anim.add_clip("idle", 1.0f);
  flag.add_component<game::animation_acc_time>().animation_name = "wave";
  world.step(frame);

  EXPECT_FLOAT_EQ(anim.speed("wave"), 0.3f);
  EXPECT_FLOAT_EQ(anim.speed("idle"), 1.0f);
  anim.play("wave");
  // The clip ends after 1 / 0.3 = 3.33 s, or 200 frames. It is still playing at 192 and must have
  // stopped by 204.
  world.step_frames(192, frame);  // 3.2 s: a 1 s clip at 0.3 lasts 3.33 s
  EXPECT_TRUE(anim.is_playing("wave"));
  world.step_frames(12, frame);
  EXPECT_FALSE(anim.is_playing("wave"));
}

// Stands in for the soldier's damage component, which keeps the uniform number.
class enemy_damage : public vx::behaviour {
  VX_COMPONENT(enemy_damage)

 public:
  // -1 means that no number was recorded, since valid numbers start at 0.
  int text_no = -1;
};
// The class is local to this file, so change_textures cannot know its type and can reach the
// number only through this registered name.
void enemy_damage::describe(vx::type_builder<enemy_damage>& t) { t.field<&enemy_damage::text_no>("text_no"); }
VX_REGISTER_COMPONENT(enemy_damage)

const std::vector<std::string> uniforms = {"desert", "forest", "urban"};

// Plain pointers to objects the world owns; they are valid only while that world and the objects
// live.
struct soldier {
  vx::game_object* root;
  vx::game_object* body;
};

// A soldier root with the damage component and a body child with the mesh and the texture changer.
soldier make_soldier(vx::runtime& world, bool not_random = false) {
  vx::game_object& root = world.create_object("soldier");
  root.add_component<enemy_damage>();
  vx::game_object& body = world.create_object("body", &root.transform());
  // "authored" is not in the uniform list, so an untouched texture cannot be mistaken for a drawn
  // one.
  body.add_component<vx::skinned_mesh_renderer>().set_texture("authored");
  auto& changer = body.add_component<game::change_textures>();
  changer.textures = uniforms;
  changer.not_random = not_random;
  return {&root, &body};
}

const std::string& texture_of(const soldier& s) {
  return s.body->get_component<vx::skinned_mesh_renderer>()->texture();
}

TEST(change_textures_draw, a_random_uniform_goes_on_and_its_number_is_recorded_on_the_root) {
  std::set<int> drawn;
  // Each seed gets its own world, so the draws are repeatable. Forty draws from three uniforms
  // leave room for each number to turn up.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    vx::runtime world(seed);
    soldier s = make_soldier(world);
    world.step(frame);
    int recorded = s.root->get_component<enemy_damage>()->text_no;
    // These two must stop the test on failure, because recorded is used as an index just below.
    ASSERT_GE(recorded, 0);
    ASSERT_LT(recorded, static_cast<int>(uniforms.size()));
    EXPECT_EQ(texture_of(s), uniforms[static_cast<size_t>(recorded)]);
    drawn.insert(recorded);
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2})) << "both ends of the list must be drawable";
}

TEST_F(change_textures_helper, not_random_keeps_the_authored_uniform) {
  soldier s = make_soldier(world, true);
  world.step(frame);
  EXPECT_EQ(texture_of(s), "authored");
  EXPECT_EQ(s.root->get_component<enemy_damage>()->text_no, -1);
}

TEST_F(texture_no_helper, a_texture_button_puts_the_chosen_uniform_on_and_refuses_numbers_out_of_range) {
  vx::log_capture log;
  // With not_random the soldier starts as "authored", so "urban" can only come from the button's
  // message.
  soldier s = make_soldier(world, true);
  vx::game_object& button = world.create_object("uniform button");
  button.add_component<game::texture_no>().target = *s.body;
  world.step(frame);

  world.send_message(button, game::msg::texture_is, 2);
  EXPECT_EQ(texture_of(s), "urban");
  EXPECT_TRUE(log.entries().empty());

  // One past the last index and one below the first. The texture must stay "urban" from the
  // earlier valid message, and the log must name the refused number.
  for (int bad : {3, -1}) {
    world.send_message(button, game::msg::texture_is, bad);
    EXPECT_EQ(texture_of(s), "urban");
    EXPECT_TRUE(log.contains("texture " + std::to_string(bad))) << bad;
  }
}

}  // namespace
