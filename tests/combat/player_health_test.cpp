// The player's body: armour taken at the start, the damage window, death and what follows it, the medic
// kit and the kill sequence; and the soldiers' small health bar.
#include <gtest/gtest.h>

#include <vector>

#include "combat_fixture.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_image.h"
#include "game/mission/GameManager.h"
#include "game/mission/array_start_pos.h"
#include "game/player/damage_flash.h"
#include "game/player/fall_view.h"
#include "game/player/health_bar_controller.h"
#include "game/player/player_damage_controller.h"

namespace combat_test {
namespace {

using game::player_damage_controller;

// The player's body with recorders for what it reports to the HUD and to the camera's sounds.
// `hud` and `sounds` are null until `start_player` runs, so a test that builds its player by hand
// must not call `reported`.
class player_health : public combat_world {
 protected:
  /// The HUD, the camera's sound player and the player, started on `level`.
  player_damage_controller& start_player(int level = 1) {
    // Comes before the body starts, since the level decides how long the damage window stays shut.
    game::GameManager::level_no = level;
    // The HUD exists before the player does, so the value the body reports at its start is caught
    // too.
    hud = &add_recorder<hud_recorder>(tags::ingamegui, "hud");
    vx::game_object& cam = world.create_object("camera");
    cam.set_tag(tags::MainCamera);
    cam.add_component<vx::camera>();
    sounds = &cam.add_component<camera_recorder>();
    vx::game_object& p = world.create_object("player");
    p.set_tag(tags::Player);
    auto& body = p.add_component<player_damage_controller>();
    // The body starts in this step: it takes the selected armour and reports its first damage
    // value. That is why `reported()` begins with an entry no hit has caused, and why armour must
    // be in the prefs before `start_player` is called.
    step();
    return body;
  }
  std::vector<float> reported() const { return hud->numbers(msg::health_changes); }

  hud_recorder* hud = nullptr;
  camera_recorder* sounds = nullptr;
};

// What the profile holds before the mission, and what the body and the profile hold once it has
// started. A `selected` of -1 is stored and means no armour, and 0 or more is a kind that has a
// stock of its own.
struct armour_case {
  const char* name;
  /// "armour_selected", absent when -2.
  int selected;
  int stock_before;
  // Damage counts up and kills at 100, so armour is a start below zero: from -100 it takes 200 to
  // die.
  float start_damage;
  int stock_after;
};

class armour_at_start : public player_health, public ::testing::WithParamInterface<armour_case> {};

TEST_P(armour_at_start, the_chosen_armour_is_a_buffer_below_zero_for_one_mission) {
  const armour_case& c = GetParam();
  // Written before the player starts, and not at all for -2, which leaves the key absent as in a
  // new profile. The stock is written only for a real kind, because its key is built from the
  // kind's number.
  if (c.selected != -2) prefs().set_int(keys::armour_selected, c.selected);
  if (c.selected >= 0) prefs().set_int(keys::shield_key(c.selected), c.stock_before);
  player_damage_controller& body = start_player();
  EXPECT_FLOAT_EQ(body.overall_damage, c.start_damage);
  EXPECT_EQ(reported(), std::vector<float>{c.start_damage}) << "the HUD hears the start value";
  if (c.selected >= 0) {
    EXPECT_EQ(prefs().get_int(keys::shield_key(c.selected)), c.stock_after);
    EXPECT_EQ(prefs().get_int(keys::armour_selected), -1) << "an armour lasts one mission";
  }
}

// Kind 0 gives a buffer of 100 and kind 2 one of 140, each for one piece of stock. In the last
// case the stock is already 0: the armour still works, and the stock stays at 0 and does not go
// negative.
INSTANTIATE_TEST_SUITE_P(kinds, armour_at_start,
                         ::testing::Values(armour_case{"absent_is_no_armour", -2, 0, 0, 0},
                                           armour_case{"none", -1, 0, 0, 0}, armour_case{"kind_0", 0, 2, -100, 1},
                                           armour_case{"kind_2", 2, 1, -140, 0},
                                           armour_case{"kind_0_with_none_left_in_stock", 0, 0, -100, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(player_health, the_fifth_hit_of_twenty_kills_and_the_hud_hears_each_one) {
  player_damage_controller& body = start_player();
  // The hits come one frame apart, far inside the window of level 1. They all land because 20 is
  // heavy enough to get through.
  for (int i = 0; i < 5; ++i) {
    world.send_message(body.object(), msg::make_damage, 20.0f);
    step();
  }
  // The leading 0 is the start value; the fifth hit brings the damage to 100, which is death.
  EXPECT_EQ(reported(), (std::vector<float>{0, 20, 40, 60, 80, 100}));
  EXPECT_TRUE(body.is_player_dead);
  EXPECT_EQ(hud->count(msg::player_dead), 1);
  EXPECT_EQ(sounds->count(msg::play_player_killed_sound), 1);
}

TEST_F(player_health, armour_kind_0_needs_two_hundred_damage) {
  prefs().set_int(keys::armour_selected, 0);
  player_damage_controller& body = start_player();
  // Starting from -100, nine hits reach 80 and the tenth reaches 100. No step is needed between
  // them, since each message is handled as it is sent.
  for (int i = 0; i < 9; ++i) world.send_message(body.object(), msg::make_damage, 20.0f);
  EXPECT_FALSE(body.is_player_dead) << "180 of 200";
  world.send_message(body.object(), msg::make_damage, 20.0f);
  EXPECT_TRUE(body.is_player_dead);
}

// Level 1 keeps the window shut for 1.15 s: light hits inside it are ignored, a heavy one lands.
TEST_F(player_health, inside_the_damage_window_a_light_hit_is_ignored_and_a_heavy_one_lands) {
  player_damage_controller& body = start_player(1);
  world.send_message(body.object(), msg::make_damage, 2.0f);
  // 30 frames, while the window stays shut for 69.
  run_for(0.5f);
  world.send_message(body.object(), msg::make_damage, 2.0f);
  EXPECT_FLOAT_EQ(body.overall_damage, 2) << "the second bullet came inside the window";
  world.send_message(body.object(), msg::make_damage, 12.0f);
  EXPECT_FLOAT_EQ(body.overall_damage, 14) << "a miss penalty gets through a shut window";
  // 66 frames after the heavy hit, but 1.6 s after the first one: a window still timed from the
  // first hit would be open by now. The next 0.1 s makes 72 frames, past the 69, which also shows
  // that an ignored hit does not start the window again.
  run_for(1.1f);
  world.send_message(body.object(), msg::make_damage, 2.0f);
  EXPECT_FLOAT_EQ(body.overall_damage, 14) << "the heavy hit shut the window again";
  run_for(0.1f);
  world.send_message(body.object(), msg::make_damage, 2.0f);
  EXPECT_FLOAT_EQ(body.overall_damage, 16) << "1.15 s after the heavy hit the window is open";
}

TEST_F(player_health, the_window_shortens_with_the_level) {
  // 1.2 s less 0.05 s a level, never under 0.3 s: level 10 gives 1.2 - 0.5 = 0.7, level 18 just
  // reaches the floor, and level 90 would be negative without it.
  for (auto [level, seconds] :
       std::vector<std::pair<int, float>>{{0, 1.2f}, {1, 1.15f}, {10, 0.7f}, {18, 0.3f}, {90, 0.3f}})
    EXPECT_FLOAT_EQ(player_damage_controller::window_for_level(level), seconds) << "level " << level;
}

TEST_F(player_health, after_death_nothing_changes_and_nothing_is_sent) {
  player_damage_controller& body = start_player();
  world.send_message(body.object(), msg::make_damage, 100.0f);
  // Drops the start value and the reports of the death itself, so anything in the logs afterwards
  // was sent by a dead player.
  hud->clear();
  sounds->clear();
  // Longer than the window, so the light hit below is refused because the player is dead and not
  // because the window is shut.
  run_for(2);
  world.send_message(body.object(), msg::make_damage, 20.0f);
  world.send_message(body.object(), msg::make_damage, 2.0f);
  EXPECT_FLOAT_EQ(body.overall_damage, 100);
  EXPECT_TRUE(hud->log.empty());
  EXPECT_TRUE(sounds->log.empty());
}

TEST_F(player_health, a_medic_kit_clears_the_damage_and_the_armour_buffer_with_it) {
  prefs().set_int(keys::armour_selected, 0);
  player_damage_controller& body = start_player();
  world.send_message(body.object(), msg::make_damage, 30.0f);
  world.send_message(body.object(), msg::use_medic_kit);
  // The damage stood at -100 + 30 = -70, so the kit raises it to 0: it does not give the armour
  // back, and from here 100 kills.
  EXPECT_FLOAT_EQ(body.overall_damage, 0);
  EXPECT_EQ(reported().back(), 0);
}

TEST_F(player_health, without_a_hud_damage_is_still_counted) {
  // Built by hand, because `start_player` would make the HUD and the camera. With neither to
  // report to, the body must still count, die and log nothing; 120 also shows that going past 100
  // kills as reaching it does.
  vx::game_object& p = world.create_object("player");
  auto& body = p.add_component<player_damage_controller>();
  step();
  world.send_message(p, msg::make_damage, 120.0f);
  EXPECT_TRUE(body.is_player_dead);
  EXPECT_TRUE(logs.entries().empty());
}

// The ragdoll falls at the level's player start a quarter second in; 1.2 s later the player dies, armour
// or not.
TEST_F(player_health, the_kill_sequence_drops_the_ragdoll_and_kills_through_armour) {
  // The thickest buffer used in these tests: 1000 - 140 = 860 is still far above the 100 that
  // kills.
  prefs().set_int(keys::armour_selected, 2);
  auto ragdoll = counted_prefab("ragdoll");
  vx::game_object& env = world.create_object("level");
  env.set_tag(tags::env);
  auto& level = env.add_component<game::array_start_pos>();
  vx::game_object& start_point = world.create_object("start", &env.transform());
  start_point.transform().set_position({4, 30, -2});
  // Where the ragdoll is to be made. The sequence finds the level through its "env" tag, and the
  // next test leaves it out.
  level.player_start_pos = &start_point.transform();
  player_damage_controller& body = start_player();
  vx::game_object& scratches = world.create_object("scratches");
  scratches.set_active(false);
  vx::game_object& controls = world.create_object("controls");
  // The body exists only once `start_player` returns, so its parts are attached here, before the
  // message that uses them.
  body.scraths = scratches.self();
  body.ingame_panel = controls.self();
  body.ragdol_player = ragdoll;

  world.send_message(body.object(), msg::kill_the_player);
  // Scratches and controls switch at once, before any frame is stepped; the ragdoll and the death
  // wait for their times.
  EXPECT_TRUE(scratches.active_self());
  EXPECT_FALSE(controls.active_self());
  // 12 frames, short of the ragdoll's 15; the next 0.1 s makes 18. Death is due 1.2 s after the
  // ragdoll, at frame 87, so the looks at frames 84 and 90 fall on either side of it.
  run_for(0.2f);
  EXPECT_EQ(made_probe::made, 0);
  run_for(0.1f);
  EXPECT_EQ(made_probe::made, 1);
  run_for(1.1f);
  EXPECT_FALSE(body.is_player_dead);
  run_for(0.1f);
  EXPECT_TRUE(body.is_player_dead) << "1000 damage goes through the -140 buffer";
}

// A level without its "env" object still lets the kill sequence end the mission.
TEST_F(player_health, the_kill_sequence_without_a_level_still_kills) {
  player_damage_controller& body = start_player();
  body.ragdol_player = counted_prefab("ragdoll");
  world.send_message(body.object(), msg::kill_the_player);
  // 96 frames, past the 87 at which death is due. Without a level there is no start point to put
  // the ragdoll at, so none is made, yet the sequence runs on to the death.
  run_for(1.6f);
  EXPECT_EQ(made_probe::made, 0);
  EXPECT_TRUE(body.is_player_dead);
}

// Each hit that lands flashes the screen red, and the flash fades; a hit the window ignores flashes nothing.
TEST_F(player_health, a_landed_hit_flashes_the_screen_and_the_flash_fades) {
  player_damage_controller& body = start_player(1);
  vx::game_object& overlay = world.create_object("flash");
  auto& image = overlay.add_component<vx::ui_image>();
  auto& flash = overlay.add_component<game::damage_flash>();
  // Lets the flash start, which leaves the overlay clear before any hit.
  step();
  EXPECT_FLOAT_EQ(image.tint.a, 0);
  world.send_message(body.object(), msg::make_damage, 2.0f);
  step();
  // The fade may already have taken one frame off the peak, which the tolerance allows for.
  EXPECT_NEAR(image.tint.a, flash.peak_alpha, 0.02f);
  // The second hit tests a shut window only while `fade_time` and the step before it stay under
  // the 1.15 s of level 1. A longer fade would need a higher limit or another way to keep the
  // window shut.
  run_for(flash.fade_time);
  EXPECT_FLOAT_EQ(image.tint.a, 0);
  world.send_message(body.object(), msg::make_damage, 2.0f);
  step();
  EXPECT_FLOAT_EQ(image.tint.a, 0) << "inside the window: no hit, no flash";
}

// The ragdoll's view: the camera sinks and tips over within its fall time, then stays down.
TEST_F(player_health, the_ragdoll_drops_the_view_to_the_ground) {
  // Called for the main camera it makes, which is the view that falls; the body itself plays no
  // part.
  start_player();
  vx::transform& view = vx::camera::main()->transform();
  view.set_local_position({0, 1.6f, 0});
  vx::game_object& ragdoll = world.create_object("ragdoll");
  auto& fall = ragdoll.add_component<game::fall_view>();
  // Runs past the end of the fall, so a view that sank further or came back up would miss the
  // values below.
  run_for(fall.fall_time + 0.2f);
  EXPECT_NEAR(view.local_position().y, 1.6f - fall.drop, 1e-4);
  // Compared by angle and not number by number, since a quaternion and its negative are the same
  // rotation.
  EXPECT_LT(vx::angle(view.local_rotation(), vx::quat::euler(fall.fallen_angles)), 0.1f);
}

// A health value and where the foreground must end up. The scale is health / 100 held between 0
// and 1, and the position is -1.5 * (1 - scale), which keeps the left edge in place as the bar
// shrinks: health 50 gives 0.5 and -0.75.
struct bar_case {
  const char* name;
  int health;
  float scale_x;
  float position_x;
};

class health_bar : public combat_world, public ::testing::WithParamInterface<bar_case> {};

TEST_P(health_bar, the_foreground_shrinks_toward_the_left_edge) {
  const bar_case& c = GetParam();
  vx::game_object& bar = world.create_object("bar");
  vx::game_object& fg = world.create_object("fg", &bar.transform());
  auto& controller = bar.add_component<game::health_bar_controller>();
  controller.fg_object = fg.self();
  // Handled as it is sent, so the foreground can be read without stepping a frame.
  world.send_message(bar, msg::change_health, c.health);
  EXPECT_FLOAT_EQ(fg.transform().local_scale().x, c.scale_x);
  EXPECT_FLOAT_EQ(fg.transform().local_position().x, c.position_x);
}

// 150 and -20 lie outside the range and must stop at a full and an empty bar. Health 1 leaves a
// sliver: scale 0.01, position -1.5 * 0.99 = -1.485.
INSTANTIATE_TEST_SUITE_P(values, health_bar,
                         ::testing::Values(bar_case{"over_full", 150, 1, 0}, bar_case{"negative", -20, 0, -1.5f},
                                           bar_case{"half", 50, 0.5f, -0.75f}, bar_case{"one", 1, 0.01f, -1.485f}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace combat_test
