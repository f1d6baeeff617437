// The magazine: sizes per variant and upgrade level, the bolt-action cycle with its magazine changes and
// reload, the semi-automatic clip, the rocket launcher's five rockets and the HUD's magazine display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "game/profile/game_data.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/clip_size_manager.h"
#include "rifle_fixture.h"

namespace rifle_test {
namespace {

namespace msg = game::msg;

using game::Gun;

struct size_case {
  std::string name;
  kind gun;
  int clip_level;
  // The values expected after the first step, when the gun has worked out its magazine from its
  // variant and the upgrade level.
  int bullets_per_magazine, clip, clip_size, ammo_in, ammo_pack;
};

class magazine_size : public rifle_world, public ::testing::WithParamInterface<size_case> {};

TEST_P(magazine_size, follows_the_variant_and_the_clip_size_upgrade) {
  const size_case& c = GetParam();
  // Set before the step that starts the gun, which reads the level then. For the semi-automatic
  // with endless ammo, level 2 gives 5 * 2 + 40 = 50; the rocket launcher ignores its level 3 and
  // loads 1.
  game::game_data::Instance().ist_clip_size = c.clip_level;
  Gun& gun = add_gun("gun", [&](Gun& g) { make_kind(g, c.gun); });
  step();
  EXPECT_EQ(gun.clip_size_bullets, c.bullets_per_magazine);
  EXPECT_EQ(gun.Clip, c.clip);
  EXPECT_EQ(gun.ClipSize, c.clip_size);
  EXPECT_EQ(gun.AmmoIn, c.ammo_in);
  EXPECT_EQ(gun.AmmoPack, c.ammo_pack);
}

// The last argument names each test after its case, so the names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(rifle, magazine_size,
                         ::testing::Values(size_case{"bolt_action_holds_the_upgrade_level", kind::bolt_action, 3, 3, 3,
                                                     3, 3, 90},
                                           size_case{"semi_automatic_with_endless_ammo_holds_5_per_level_plus_40",
                                                     kind::semi_automatic, 2, 50, 50, 50, 50, 90},
                                           size_case{"semi_automatic_without_endless_ammo_holds_the_level",
                                                     kind::semi_automatic_without_infinite_ammo, 2, 2, 2, 2, 2, 90},
                                           size_case{"rocket_launcher_holds_one_and_four_in_reserve",
                                                     kind::rocket_launcher, 3, 1, 0, 1, 1, 4}),
                         [](const ::testing::TestParamInfo<size_case>& p) { return p.param.name; });

class magazine : public rifle_world {
 public:
  /// Fires and runs until the gun is ready again; returns the states it went through, zeros left out.
  std::string fire_and_trace(Gun& gun) {
    // Brings colliders made or moved since the last step into the physics world before the shot is
    // fired.
    world.service<vx::physics_world>().sync_transforms();
    gun.Shoot();
    std::string trace;
    auto note = [&] {
      // Writes the state as one digit, which holds while the states number fewer than ten. A state
      // that lasts several frames is noted once, and ready is left out: cooling down (1) and then
      // the bolt (2) give "12".
      const char s = static_cast<char>('0' + gun.gunState);
      if (gun.gunState != Gun::ready && (trace.empty() || trace.back() != s)) trace += s;
    };
    note();
    for (int i = 0; i < 400; ++i) {
      step();
      note();
      // A gun that is ready but empty does not end the trace, so a bolt or reload that follows is
      // still noted. The limit of 400 frames ends the loop for a gun that gets stuck.
      if (gun.gunState == Gun::ready && gun.AmmoIn > 0) break;
    }
    return trace;
  }
};

TEST_F(magazine, bolt_action_cools_down_cycles_the_bolt_per_magazine_and_reloads_when_the_magazines_run_out) {
  game::game_data::Instance().ist_clip_size = 2;
  probe& display = add_listener("hud_clip", "clip_panel");
  Gun& gun = add_gun("rifle", [&](Gun& g) { g.clip_size_panel = display.object(); });
  step();

  // At level 2 a magazine holds two bullets, with one loaded and two spare, so six shots use up
  // three. Every second shot empties a magazine and works the bolt. The sixth finds no spare left,
  // so the reload states 3 and 4 come before the bolt. The reload gives two magazines and the bolt
  // takes one, which leaves Clip at 1.
  const std::vector<std::string> expected = {"1", "12", "1", "12", "1", "1342"};
  for (size_t shot = 0; shot < expected.size(); ++shot)
    EXPECT_EQ(fire_and_trace(gun), expected[shot]) << "shot " << shot + 1;
  EXPECT_EQ(gun.Clip, 1) << "refilled to two magazines, one already in";
  EXPECT_EQ(gun.AmmoIn, 2);
  const std::vector<float> first_magazine = {1, 0, 2};
  const std::vector<float> reports = display.numbers(msg::set_bullet_active);
  // Asserted, because the next check reads the first three reports. They are 1 and 0 after the two
  // shots, then 2 once the bolt has loaded a full magazine.
  ASSERT_GE(reports.size(), 3u);
  EXPECT_EQ(std::vector<float>(reports.begin(), reports.begin() + 3), first_magazine)
      << "each shot reports what is left, the bolt the full magazine";
}

TEST_F(magazine, semi_automatic_fires_its_clip_of_50_without_cooling_down_and_refills_it) {
  game::game_data::Instance().ist_clip_size = 2;
  probe& display = add_listener("hud_clip", "clip_panel");
  Gun& gun = add_gun("rifle", [&](Gun& g) {
    make_kind(g, kind::semi_automatic);
    g.clip_size_panel = display.object();
  });
  step();
  for (int shot = 0; shot < 50; ++shot) {
    gun.Shoot();
    // Checked straight after the shot, before a step could hide a short cooldown.
    ASSERT_EQ(gun.gunState, Gun::ready) << "shot " << shot + 1;
    step();
  }
  EXPECT_EQ(gun.Clip, 0);
  EXPECT_EQ(gun.AmmoIn, 50) << "the magazine stays full; the clip counts the bullets";
  EXPECT_EQ(display.count(msg::set_bullet_active), 100) << "a shot with bullets left reports twice";

  // The 51st pull finds the clip empty: it asks for a reload in place of firing, and the clip is
  // back at 50 once the gun is ready.
  gun.Shoot();
  EXPECT_EQ(gun.gunState, Gun::reload_requested);
  ASSERT_TRUE(until_ready(gun));
  EXPECT_EQ(gun.Clip, 50);
}

TEST_F(magazine, rocket_launcher_fires_five_rockets_reporting_3_2_1_0_and_then_stays_empty) {
  probe& hud = add_listener(game::tags::ingamegui, "hud");
  Gun& gun = add_gun("launcher", [](Gun& g) { make_kind(g, kind::rocket_launcher); });
  step();

  int rockets = 0;
  // Eight attempts for five rockets, one loaded and four in reserve, so the last three must fire
  // nothing.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int loaded = gun.AmmoIn;
    gun.Shoot();
    // A rocket counts as fired only if the loaded number fell during the call.
    rockets += gun.AmmoIn < loaded;
    // The result is dropped on purpose: once the rockets are gone the gun cannot become ready, and
    // the wait runs out its 200 frames. The four reports follow the reserve down from 4, so the
    // fifth rocket has none of its own.
    until_ready(gun, 200);
  }
  EXPECT_EQ(rockets, 5);
  EXPECT_EQ(hud.numbers(msg::update_rocket_value), (std::vector<float>{3, 2, 1, 0}));
  EXPECT_EQ(gun.gunState, Gun::reload_requested) << "out of rockets for good";
  EXPECT_EQ(gun.AmmoPack, 0);
}

TEST_F(magazine, reload_is_taken_only_when_ready) {
  Gun& gun = add_gun("rifle");
  step();
  gun.Shoot();
  ASSERT_EQ(gun.gunState, Gun::cooling_down);
  gun.Reload();
  EXPECT_EQ(gun.gunState, Gun::cooling_down);
  ASSERT_TRUE(until_ready(gun));
  gun.Reload();
  EXPECT_EQ(gun.gunState, Gun::reload_requested);
}

TEST_F(magazine, the_display_shows_markers_1_to_n_and_the_fired_effect_below_a_full_magazine) {
  game::game_data::Instance().ist_clip_size = 3;
  vx::game_object& panel = world.create_object("clip_panel");
  auto& display = panel.add_component<game::clip_size_manager>();
  // Fills index 0, so a marker's index is the number of bullets at which it lights up.
  display.bullets.emplace_back(nullptr);
  std::vector<vx::game_object*> markers;
  for (int k = 1; k <= 3; ++k) {
    markers.push_back(&world.create_object("bullet_" + std::to_string(k), &panel.transform()));
    // Hidden at first, so a marker found active after the step was switched on by the display.
    markers.back()->set_active(false);
    display.bullets.emplace_back(markers.back());
  }
  vx::game_object& fired = world.create_object("fired", &panel.transform());
  fired.set_active(false);
  display.fired_bullet_anim = fired;
  step();
  EXPECT_EQ(display.last_time_bullets, 3);
  for (vx::game_object* m : markers) EXPECT_TRUE(m->active_self());
  EXPECT_FALSE(fired.active_self()) << "a full magazine is no shot";

  // One bullet of three is left: marker 1 stays, markers 2 and 3 go out, and the fired effect
  // shows because 1 is below the full 3.
  world.send_message(panel, msg::set_bullet_active, 1);
  EXPECT_TRUE(markers[0]->active_self());
  EXPECT_FALSE(markers[1]->active_self());
  EXPECT_FALSE(markers[2]->active_self());
  EXPECT_TRUE(fired.active_self());
}

}  // namespace
}  // namespace rifle_test
