// The HUD's mission result and its displays: the reward and the unlocks of a won mission, a lost one,
// the health and armour texts, the countdown and its time-out, the forbidden hit, the mode after the end,
// the item buttons that open the store and its way back, and the result screen's offers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_text.h"
#include "game/frontend/store_selection.h"
#include "game/mission/GameManager.h"
#include "game/mission/InGameGUI.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/Share.h"
#include "game/publisher/links.h"
#include "mission_fixture.h"

namespace mission_test {
namespace {

using game::GameManager;
using game::InGameGUI;
namespace tags = game::tags;
namespace keys = game::keys;

vx::player_prefs& prefs() { return vx::player_prefs::current(); }

// build() fills the pointers below, which are null until then. The tests set the profile values
// that the start-up should see before build(), and the kill counters after it.
class hud_world : public mission_world {
 protected:
  /// A HUD on `level` with its panels and labels, a GameManager, the spawner's tables and an ad object.
  void build(int level = 1, bool timed = false, float total_time = 0) {
    GameManager::level_no = level;
    // Objects made between begin_scene() and end_scene() are woken only by the latter, so the
    // panels, labels and tags below are in place when the HUD starts.
    begin_scene();
    gui = &add_hud();
    env = &add_level(1);
    env->is_prisonor_level = timed;
    env->total_time = total_time;
    game::enemy_spawner& tables = add_spawner();
    // 40 zero entries give each level number used here a valid index. The component is then
    // disabled, so it serves as a pair of tables and runs no updates of its own.
    tables.number_of_helis = std::vector<int>(40, 0);
    tables.number_of_humvees = std::vector<int>(40, 0);
    tables.set_enabled(false);
    vx::game_object& ads = world.create_object("ads");
    ads.set_tag(tags::ads_obj);
    ad = &ads.add_component<ad_probe>();
    add_listener(tags::MainCamera, "main camera").add_component<vx::camera>();
    world.create_object("player").set_tag(tags::Player);
    gui->ingame_penel = panel("ingame_penel", true);
    gui->level_success_panel = panel("level_success_panel", false);
    gui->level_fail_panel = panel("level_fail_panel", false);
    gui->armour_label = panel("armour_label", true);
    gui->doubled_panel = panel("doubled_panel", false);
    vx::game_object& store = *panel("store_panel", false);
    store.add_component<game::store_selection>();
    gui->store_panel = store;
    gui->health_value_count = label("health");
    gui->armour_value_count = label("armour");
    gui->time_remain_text = label("time");
    gui->game_end_total_coins = label("reward");
    gui->double_coins_text = label("doubled");
    gui->enemies_killed_count = label("kills");
    end_scene();
    world.step(frame);
  }

  vx::game_object* panel(const std::string& name, bool active) {
    vx::game_object& o = world.create_object(name);
    o.set_active(active);
    return &o;
  }
  vx::ui_text* label(const std::string& name) { return &world.create_object(name).add_component<vx::ui_text>(); }

  // Rounds to the nearest whole number of frames. The number of frames doesn't depend on the time
  // scale, so at scale 0 they pass without any game time.
  void step_seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / frame)); ++i) world.step(frame);
  }

  InGameGUI* gui = nullptr;
  game::array_start_pos* env = nullptr;
  ad_probe* ad = nullptr;
};

struct reward_case {
  std::string name;
  int level, unlocked, soldiers, head_shots, humvees, helis;
  bool won;
  /// The reward without the per-soldier part, which is drawn.
  int fixed_part;
  int unlocked_after, air_strikes_added;
};

class hud_reward : public hud_world, public testing::WithParamInterface<reward_case> {};

TEST_P(hud_reward, pays_the_drawn_soldier_rate_plus_the_fixed_part_and_unlocks_the_newest_level) {
  const reward_case& c = GetParam();
  prefs().set_int(keys::levels_unlocked, c.unlocked);
  prefs().set_int(keys::total_coins, 50);
  prefs().set_int(keys::air_strike_count, 1);
  build(c.level);
  GameManager::soldier_killed = c.soldiers;
  GameManager::head_shot_count = c.head_shots;
  GameManager::humvee_destroyed = c.humvees;
  GameManager::heli_destroyed = c.helis;
  ad->clear();
  // The test draws the rate itself, then seeds again with the same number so that game_is_ended()
  // gets the same draw. This holds only while the soldier rate is the first random number drawn
  // there; another draw ahead of it would shift the sequence.
  vx::seed_rng(11);
  const int rate = vx::rng().range(4, 7);
  vx::seed_rng(11);
  gui->game_is_ended(c.won);

  const int reward = rate * c.soldiers + c.fixed_part;
  // The reward is worked out for a lost mission too and left in total_coins, but only a win adds
  // it to the 50 in the profile.
  EXPECT_EQ(gui->total_coins, reward);
  EXPECT_EQ(prefs().get_int(keys::total_coins), c.won ? 50 + reward : 50);
  EXPECT_EQ(prefs().get_int(keys::levels_unlocked), c.unlocked_after);
  EXPECT_EQ(prefs().get_int(keys::air_strike_count), 1 + c.air_strikes_added);
  EXPECT_EQ(gui->level_success_panel->active_self(), c.won);
  EXPECT_EQ(gui->level_fail_panel->active_self(), !c.won);
  EXPECT_FALSE(gui->ingame_penel->active_self());
  EXPECT_TRUE(ad->received(game::msg::show_banner));
  if (c.won) {
    EXPECT_EQ(gui->game_end_total_coins->text, std::to_string(reward));
  } else {
    EXPECT_TRUE(ad->received(game::msg::start_ad)) << "a lost mission asks for an ad";
  }
}

// Rows whose level is below the unlocked one get no bonus. Level 9 as the newest adds 9 x 5 + 20 =
// 65 to the 10 for its helicopter, while the replay with 12 unlocked pays the 10 alone. Level 2
// with a stored 0 gets 2 x 5 + 20 = 30, and the unlocked value goes from 0 to 1, not to 3. The
// lost row still computes 60 but changes neither coins nor unlocks.
INSTANTIATE_TEST_SUITE_P(hud, hud_reward,
                         testing::Values(
                             // 2 head shots, 1 humvee, the newest-level bonus 5 x 5 + 20: R x 6 + 10 + 5 + 45.
                             reward_case{"level_5_newest", 5, 5, 6, 2, 1, 0, true, 60, 6, 0},
                             reward_case{"level_5_replayed", 5, 6, 6, 2, 1, 0, true, 15, 6, 0},
                             reward_case{"level_9_newest_gives_air_strikes", 9, 9, 3, 0, 0, 1, true, 10 + 65, 10, 3},
                             reward_case{"level_9_replayed", 9, 12, 3, 0, 0, 1, true, 10, 12, 0},
                             reward_case{"unlock_key_absent_counts_as_newest", 2, 0, 1, 0, 0, 0, true, 30, 1, 0},
                             reward_case{"lost_pays_nothing", 5, 5, 6, 2, 1, 0, false, 60, 5, 0}),
                         case_name{});

// 6 soldiers at 4 coins make 24; 10 for the head shots, 5 for the humvee and 45 for the newest
// level bring that to 84. The profile starts without coins, so the saved total equals the reward.
TEST_F(hud_world, the_level_5_example_pays_84_when_the_draw_is_4) {
  prefs().set_int(keys::levels_unlocked, 5);
  build(5);
  GameManager::soldier_killed = 6;
  GameManager::head_shot_count = 2;
  GameManager::humvee_destroyed = 1;
  uint64_t seed = 0;
  // Searches for a seed whose first draw is 4. The search uses that draw up, so the generator is
  // seeded once more with the seed found before the mission ends.
  for (;; ++seed) {
    vx::seed_rng(seed);
    if (vx::rng().range(4, 7) == 4) break;
  }
  vx::seed_rng(seed);
  gui->game_is_ended(true);
  EXPECT_EQ(prefs().get_int(keys::total_coins), 84);
  EXPECT_EQ(prefs().get_int(keys::levels_unlocked), 6);
}

TEST_F(hud_world, a_second_end_is_ignored) {
  build(3);
  GameManager::soldier_killed = 2;
  gui->game_is_ended(false);
  gui->game_is_ended(true);
  EXPECT_FALSE(gui->game_status);
  EXPECT_EQ(prefs().get_int(keys::total_coins), 0);
  EXPECT_FALSE(gui->level_success_panel->active_self());
}

// Two seconds of frames at time scale 0 must not count. After them 0.9 s is still short of the
// delay, and 0.15 s more brings game time to 1.05 s, just past it.
TEST_F(hud_world, mode_turns_2_one_second_of_game_time_after_the_end) {
  build();
  gui->game_is_ended(true);
  world.set_time_scale(0);
  step_seconds(2);
  EXPECT_EQ(gui->Mode, 0) << "the delay runs on game time";
  world.set_time_scale(1);
  step_seconds(0.9f);
  EXPECT_EQ(gui->Mode, 0);
  step_seconds(0.15f);
  EXPECT_EQ(gui->Mode, 2);
}

struct health_case {
  std::string name;
  int damage;
  std::string health;
  bool armour_shown;
  std::string armour;
};

class hud_health : public hud_world, public testing::WithParamInterface<health_case> {};

// The message carries damage, which comes off a starting value of 100, so a negative number adds.
// -40 gives 140, shown as 100 health and 40 armour; 130 gives -30, shown as 0.
TEST_P(hud_health, shows_health_and_the_armour_above_100) {
  const health_case& c = GetParam();
  build();
  ASSERT_TRUE(world.send_message(gui->object(), game::msg::health_changes, c.damage));
  EXPECT_EQ(gui->health_value_count->text, c.health);
  EXPECT_EQ(gui->armour_label->active_self(), c.armour_shown);
  if (c.armour_shown) {
    EXPECT_EQ(gui->armour_value_count->text, c.armour);
  }
}

INSTANTIATE_TEST_SUITE_P(hud, hud_health,
                         testing::Values(health_case{"armour_left", -40, "100", true, "40"},
                                         health_case{"dead_past_zero", 130, "0", false, ""},
                                         health_case{"wounded", 30, "70", false, ""},
                                         health_case{"untouched", 0, "100", false, ""}),
                         case_name{});

TEST_F(hud_world, starts_with_full_health_and_no_armour_label) {
  build();
  EXPECT_EQ(gui->health_value_count->text, "100");
  EXPECT_FALSE(gui->armour_label->active_self());
}

struct countdown_case {
  std::string name;
  float left;
  std::string text;
  bool red;
};

class hud_countdown : public hud_world, public testing::WithParamInterface<countdown_case> {};

// Rounding has to come first: 59.6 becomes 60 and then 01:00, where splitting first and rounding
// the seconds afterwards would give 00:60. Likewise 119.5 becomes 120 and then 02:00.
TEST_P(hud_countdown, rounds_to_whole_seconds_before_splitting_minutes) {
  const countdown_case& c = GetParam();
  build(1, true, 200);
  const vx::color white = gui->time_remain_text->tint;
  gui->time_remain = c.left;
  gui->update_time_gui();
  EXPECT_EQ(gui->time_remain_text->text, c.text);
  EXPECT_EQ(gui->time_remain_text->tint != white, c.red);
}

INSTANTIATE_TEST_SUITE_P(hud, hud_countdown,
                         testing::Values(countdown_case{"ten_rounded_up", 9.6f, "00:10", true},
                                         countdown_case{"minute_and_five", 65.4f, "01:05", false},
                                         countdown_case{"just_under_a_minute", 59.6f, "01:00", false},
                                         countdown_case{"just_under_two_minutes", 119.5f, "02:00", false},
                                         countdown_case{"minute_and_a_bit", 60.4f, "01:00", false},
                                         countdown_case{"eleven", 11.2f, "00:11", false},
                                         countdown_case{"run_out", -0.3f, "00:00", true}),
                         case_name{});

TEST_F(hud_world, the_countdown_at_zero_loses_the_mission) {
  build(1, true, 100);
  gui->time_remain = 0;
  gui->update_time_gui();
  step_seconds(0.5f);
  EXPECT_TRUE(gui->is_game_ended);
  EXPECT_FALSE(gui->game_status);
}

// 110 s is 1 x 60 + 50. Only the single frame of build() has run, so the text can't wait for a
// once-a-second update.
TEST_F(hud_world, a_timed_level_shows_its_full_time_before_the_first_second_passes) {
  build(1, true, 110);
  EXPECT_EQ(gui->time_remain_text->text, "01:50");
}

TEST_F(hud_world, a_level_without_time_limit_writes_no_countdown) {
  build(1, false, 0);
  gui->time_remain = 5;
  gui->update_time_gui();
  EXPECT_EQ(gui->time_remain_text->text, "");
  EXPECT_FALSE(gui->time_remain_text->enabled());
}

struct forbidden_case {
  std::string name;
  bool escape, simple, agent_arrived, lost;
};

class hud_forbidden : public hud_world, public testing::WithParamInterface<forbidden_case> {};

// The mission is lost only when all three flags are false; any one of them being true is enough to
// keep it going.
TEST_P(hud_forbidden, an_early_hit_fails_only_levels_that_wait_for_the_agent) {
  const forbidden_case& c = GetParam();
  build();
  // These flags change after build(), so the HUD has to read them when the hit arrives and not
  // keep copies from its start.
  env->is_escape_mission = c.escape;
  env->is_simple_level = c.simple;
  InGameGUI::agent_arrive_or_not = c.agent_arrived;
  ASSERT_TRUE(world.send_message(gui->object(), game::msg::bullet_fired));
  step_seconds(0.5f);
  EXPECT_EQ(gui->is_game_ended, c.lost);
}

INSTANTIATE_TEST_SUITE_P(hud, hud_forbidden,
                         testing::Values(forbidden_case{"agent_level_before_arrival", false, false, false, true},
                                         forbidden_case{"agent_level_after_arrival", false, false, true, false},
                                         forbidden_case{"escape_mission", true, false, false, false},
                                         forbidden_case{"simple_level", false, true, false, false}),
                         case_name{});

TEST_F(hud_world, air_strike_with_none_left_opens_the_store_whose_back_returns_to_the_hud) {
  build();
  gui->set_items_gui_values(0, 2, 0);
  ASSERT_TRUE(world.send_message(gui->object(), game::msg::air_strike_pressed));
  EXPECT_TRUE(gui->store_panel->active_self());
  EXPECT_FALSE(gui->ingame_penel->active_self());
  EXPECT_EQ(world.time_scale(), 0.0f) << "the mission store stops the game";
  // The back message goes to the store panel, not to the HUD: the store_selection added in build()
  // has to bring the earlier panel back and restart game time.
  ASSERT_TRUE(world.send_message(*gui->store_panel, game::msg::back_pressed));
  EXPECT_FALSE(gui->store_panel->active_self());
  EXPECT_TRUE(gui->ingame_penel->active_self());
  EXPECT_EQ(world.time_scale(), 1.0f);
}

// The store must return to the panel it was opened from, which here is the failure panel and not
// the in-game one.
TEST_F(hud_world, buy_on_the_failure_panel_returns_there) {
  build();
  gui->game_is_ended(false);
  ASSERT_TRUE(world.send_message(gui->object(), game::msg::buy_button_pressed));
  EXPECT_FALSE(gui->level_fail_panel->active_self());
  ASSERT_TRUE(world.send_message(*gui->store_panel, game::msg::back_pressed));
  EXPECT_TRUE(gui->level_fail_panel->active_self());
}

TEST_F(hud_world, double_coins_are_paid_once_per_result_screen) {
  prefs().set_int(keys::levels_unlocked, 1);
  build(1);
  // With no soldiers the random rate is multiplied by 0, so the reward is exactly 1 x 5 + 20 = 25
  // and no seed is needed. The first video brings the total to 50 and the second adds nothing.
  GameManager::soldier_killed = 0;
  gui->game_is_ended(true);
  const int reward = gui->total_coins;
  ASSERT_EQ(reward, 25) << "the newest-level bonus alone";
  gui->reward_video_add_coins();
  gui->reward_video_add_coins();
  EXPECT_EQ(prefs().get_int(keys::total_coins), 2 * reward);
  EXPECT_EQ(gui->double_coins_text->text, std::to_string(2 * reward));
  EXPECT_EQ(gui->game_end_total_coins->text, std::to_string(2 * reward));
  EXPECT_TRUE(gui->doubled_panel->active_self());
}

TEST_F(hud_world, the_prompt_choice_alternates_rate_and_nothing_until_rated_then_share) {
  build();
  vx::game_object& rate = *panel("rate", false);
  vx::game_object& share = *panel("share", false);
  gui->rate_us_panel = rate;
  gui->share_us_panel = share;
  // The counter is static and outlives a HUD, so the test fixes its start. From 1, the first call
  // shows nothing and the second shows the rating panel.
  InGameGUI::rate_us_iterator = 1;
  std::vector<std::string> seen;
  auto check = [&] {
    gui->check_is_Vidnet_avail();
    seen.push_back(rate.active_self() ? "rate" : share.active_self() ? "share" : "none");
  };
  check();
  check();
  // Once the game is marked as rated, the next prompt is the share panel. The third call must also
  // hide the rating panel left by the second, since nothing in the test does so.
  prefs().set_int(keys::rate_us_pressed, 1);
  check();
  check();
  prefs().set_int(keys::share_us_propmt, 1);
  check();
  EXPECT_EQ(seen, (std::vector<std::string>{"none", "rate", "none", "share", "none"}));
}

TEST_F(hud_world, sharing_pays_100_once_recorded_and_opens_the_links) {
  build();
  vx::game_object& share_offer = *panel("share", true);
  vx::game_object& added = *panel("added", false);
  gui->share_us_panel = share_offer;
  gui->share_added_coins = added;
  world.create_object("share").add_component<game::Share>();
  // The 40 is the result on the screen and isn't in the profile, so the bonus leaves 100 saved
  // coins while the label shows 40 + 100 = 140.
  gui->total_coins = 40;
  ASSERT_TRUE(world.send_message(gui->object(), game::msg::share_game));
  EXPECT_EQ(prefs().get_int(keys::total_coins), 100);
  EXPECT_EQ(prefs().get_int(keys::share_us_propmt), 1);
  EXPECT_EQ(gui->game_end_total_coins->text, "140");
  EXPECT_FALSE(share_offer.active_self());
  EXPECT_TRUE(added.active_self());

  vx::application::clear_opened_urls();
  game::links::rate_us_link = "https://example.com/rate";
  game::links::more_games_link1 = "https://example.com/more";
  game::links::fb_link = "https://example.com/page";
  for (vx::name button : {game::msg::rate_us_pressed, game::msg::open_more_games, game::msg::open_fb_link})
    ASSERT_TRUE(world.send_message(gui->object(), button));
  EXPECT_EQ(
      vx::application::opened_urls(),
      (std::vector<std::string>{"https://example.com/rate", "https://example.com/more", "https://example.com/page"}));
  EXPECT_EQ(prefs().get_int(keys::rate_us_pressed), 1);
  // The links are static and would stay set for later tests; the next one needs the rating link to
  // be empty.
  game::links::rate_us_link.clear();
  game::links::more_games_link1.clear();
  game::links::fb_link.clear();
  vx::application::clear_opened_urls();
}

TEST_F(hud_world, an_empty_rate_link_is_neither_opened_nor_marked_as_pressed) {
  build();
  vx::application::clear_opened_urls();
  ASSERT_TRUE(world.send_message(gui->object(), game::msg::rate_us_pressed));
  EXPECT_TRUE(vx::application::opened_urls().empty());
  EXPECT_FALSE(prefs().has_key(keys::rate_us_pressed)) << "the player was never sent to rate";
}

// The saved count becomes the smaller of the rockets left and the count already saved: 5 against 3
// keeps 3, and 1 against 3 stores 1.
TEST_F(hud_world, rockets_carried_over_never_exceed_those_saved) {
  build();
  prefs().set_int(keys::saved_missiles, 3);
  gui->rocket_remaining = 5;
  gui->check_for_rockets();
  EXPECT_EQ(prefs().get_int(keys::saved_missiles), 3);
  gui->rocket_remaining = 1;
  gui->check_for_rockets();
  EXPECT_EQ(prefs().get_int(keys::saved_missiles), 1);
}

}  // namespace
}  // namespace mission_test
