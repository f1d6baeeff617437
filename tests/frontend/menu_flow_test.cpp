// The menu's own rules on the committed scene: the exit flow by what the player answered before, the
// mission and level locks by the number of unlocked levels, the toggles' halves, the language choice, and
// what a level's button shows once won.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/frontend/level_result.h"
#include "game/frontend/main_menu_1.h"
#include "game/frontend/sprite_switch.h"
#include "game/frontend/store_selection.h"
#include "game/mission/GameManager1.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/links.h"
#include "menu_fixture.h"

namespace frontend_test {
namespace {

namespace keys = game::keys;

struct exit_case {
  std::string name;
  // The answer to the rating question is 1 for yes, 0 for no and -1 while it is still open.
  int rate_us_pressed, yes_no_rate_us;
  std::string first, second;  // the panel each of two exits shows
};

// Joins the menu fixture with a parameter. The plain TEST_F on this class further down runs
// without one and must not call GetParam.
class exit_flow : public menu_world, public testing::WithParamInterface<exit_case> {};

TEST_P(exit_flow, shows_the_panel_the_earlier_answers_call_for) {
  const exit_case& c = GetParam();
  // Both answers are stored before the scene loads, so its objects start with them already in
  // place.
  prefs().set_int(keys::rate_us_pressed, c.rate_us_pressed);
  prefs().set_int(keys::yes_no_rate_us, c.yes_no_rate_us);
  open_menu();
  const std::string panels[] = {"want_to_rate", "rate_us_panel", "share_panel"};
  // Exits twice in the same session. With no answer stored, the first exit raises the question and
  // the second offers the share, although the answer is still -1.
  for (const std::string& expected : {c.first, c.second}) {
    tap("/menu/close_btn");
    for (const std::string& p : panels) {
      // All three panels are checked each time, so a second panel opening along with the right one
      // fails too.
      EXPECT_EQ(shown("/menu/" + p), p == expected) << p << " after an exit, expecting " << expected;
      // Hiding the panel directly stores no answer, and it keeps this exit's panel from being
      // mistaken for one the next exit opens.
      at("/menu/" + p).set_active(false);  // dismissed without an answer
    }
  }
}

INSTANTIATE_TEST_SUITE_P(menu, exit_flow,
                         testing::Values(exit_case{"never_answered_asks_once", 0, -1, "want_to_rate", "share_panel"},
                                         exit_case{"answered_yes_prompts_every_time", 0, 1, "rate_us_panel",
                                                   "rate_us_panel"},
                                         exit_case{"answered_no_offers_the_share", 0, 0, "share_panel", "share_panel"},
                                         exit_case{"rated_offers_the_share", 1, 1, "share_panel", "share_panel"}),
                         [](const testing::TestParamInfo<exit_case>& p) { return p.param.name; });

TEST_F(exit_flow, no_to_the_question_quits_and_yes_shows_the_prompt) {
  open_menu();
  tap("/menu/close_btn");
  tap("/menu/want_to_rate/yes_button");
  EXPECT_EQ(prefs().get_int(keys::yes_no_rate_us), 1);
  EXPECT_TRUE(shown("/menu/rate_us_panel"));
  EXPECT_FALSE(vx::application::quit_requested());
  tap("/menu/rate_us_panel/later_button");
  EXPECT_FALSE(shown("/menu/rate_us_panel"));
  // Shown by hand, because after a yes the exit button leads to the rating prompt and no longer to
  // this question.
  at("/menu/want_to_rate").set_active(true);
  tap("/menu/want_to_rate/no_button");
  // The no replaces the 1 stored by the earlier yes, and only this answer quits.
  EXPECT_EQ(prefs().get_int(keys::yes_no_rate_us), 0);
  EXPECT_TRUE(vx::application::quit_requested());
}

struct lock_case {
  std::string name;
  // Counted across all missions, 30 levels to each. 65 unlocked levels fill the first two missions
  // and leave 65 - 60 = 5 open in the third; 30 open the second mission but none of its levels.
  int levels_unlocked;
  int mission;  // from 0
  int open_levels;
  bool missions_open[3];
};

class level_locks : public menu_world, public testing::WithParamInterface<lock_case> {};

TEST_P(level_locks, open_as_many_levels_as_are_unlocked) {
  const lock_case& c = GetParam();
  prefs().set_int(keys::levels_unlocked, c.levels_unlocked);
  open_menu();
  tap("/menu/main_menu_panel/play_button");
  for (int m = 0; m < 3; ++m) {
    // Missions count from 0 in the cases and from 1 in the scene's object names.
    const std::string entry = "/menu/mission_selection_panel/mission_" + std::to_string(m + 1);
    EXPECT_EQ(shown(entry + "/unlocked"), c.missions_open[m]) << "mission " << m;
    EXPECT_EQ(shown(entry + "/locked"), !c.missions_open[m]) << "mission " << m;
  }
  // Only an open mission has an entry to tap. The checks on the grid need this tap, as a level's
  // mark counts as shown only while the panels above it are shown too.
  if (c.missions_open[c.mission])
    tap("/menu/mission_selection_panel/mission_" + std::to_string(c.mission + 1) + "/unlocked");
  for (int level = 1; level <= game::main_menu_1::levels_per_mission; ++level) {
    const std::string button = "/menu/level_selection_panel/level_" + std::to_string(level);
    // Both marks are checked on each button, so one showing both or neither fails.
    EXPECT_EQ(shown(button + "/open"), level <= c.open_levels) << "level " << level;
    EXPECT_EQ(shown(button + "/locked"), level > c.open_levels) << "level " << level;
  }
}

INSTANTIATE_TEST_SUITE_P(menu, level_locks,
                         testing::Values(lock_case{"fresh", 1, 0, 1, {true, false, false}},
                                         lock_case{"thirty_open_the_first_mission", 30, 0, 30, {true, true, false}},
                                         lock_case{"thirty_open_none_of_the_second", 30, 1, 0, {true, true, false}},
                                         lock_case{"thirty_one_open_the_second_s_first", 31, 1, 1, {true, true, false}},
                                         lock_case{"sixty_five_in_the_third", 65, 2, 5, {true, true, true}}),
                         [](const testing::TestParamInfo<lock_case>& p) { return p.param.name; });

// Half 0 stands for muted, half 1 for playing; the white one marks the choice, and the flag follows.
TEST_F(menu_world, the_toggle_halves_mark_the_choice) {
  open_menu();
  tap("/menu/main_menu_panel/settings_button");
  // Looks the half up and copies its tint on each call, so a call after a tap sees the new colour.
  auto tint = [&](const char* half) {
    return at(std::string("/menu/setting_menu_panel/sound/") + half).get_component<vx::ui_image>()->tint;
  };
  EXPECT_EQ(tint("half_1"), vx::color::white()) << "sound plays on a fresh install";
  EXPECT_EQ(tint("half_0"), vx::color::black());
  tap("/menu/setting_menu_panel/sound/half_0");
  EXPECT_EQ(tint("half_0"), vx::color::white());
  EXPECT_EQ(tint("half_1"), vx::color::black());
  // The stored text says whether sound is muted, not whether it is on: "yes" goes with half 0 and
  // a true mute flag.
  EXPECT_EQ(prefs().get_string(keys::Sound), "yes");
  EXPECT_TRUE(game::GameManager1::isSoundMute);
}

TEST_F(menu_world, the_music_toggle_silences_the_menu_music_at_once) {
  open_menu();
  // The same source is watched through both taps. The toggle must act on it directly, without the
  // scene being loaded again.
  auto& music = *at("/menu_music").get_component<vx::audio_source>();
  EXPECT_TRUE(music.is_playing());
  EXPECT_FALSE(music.mute);
  tap("/menu/main_menu_panel/settings_button");
  tap("/menu/setting_menu_panel/music/half_0");
  EXPECT_TRUE(music.mute);
  tap("/menu/setting_menu_panel/music/half_1");
  EXPECT_FALSE(music.mute);
}

TEST_F(menu_world, a_language_choice_rewrites_hidden_captions_too) {
  open_menu();
  tap("/menu/main_menu_panel/language_button");
  tap("/menu/languages_panel/chinese");
  EXPECT_TRUE(shown("/menu/main_menu_panel"));
  // The store panel stays closed throughout. The lookup by path finds hidden objects too, so its
  // caption can be read without opening it.
  EXPECT_EQ(at("/menu/store_panel/caption").get_component<vx::ui_text>()->text, "商店");
  tap("/menu/main_menu_panel/language_button");
  tap("/menu/languages_panel/english");
  EXPECT_EQ(at("/menu/store_panel/caption").get_component<vx::ui_text>()->text, "STORE");
  EXPECT_EQ(prefs().get_int(keys::language_selected), 0);
}

struct result_case {
  std::string name;
  // The level counts across missions and is won once a later one is unlocked: level 4 of 5
  // unlocked is won, level 5 is not.
  int level, levels_unlocked;
  // One digit of stars for each level, read at the index of the level within its mission; the "x"
  // only fills index 0. In "x230" level 2 reads 3 and shows three stars, while level 3 reads 0 and
  // shows the won mark.
  std::string record;
  int level_in_mission;
  std::string shown;
};

class level_result_text : public testing::TestWithParam<result_case> {};

TEST_P(level_result_text, shows_stars_or_the_won_mark) {
  const result_case& c = GetParam();
  EXPECT_EQ(game::level_result::result_text(c.level, c.levels_unlocked, c.record, c.level_in_mission), c.shown);
}

INSTANTIATE_TEST_SUITE_P(menu, level_result_text,
                         testing::Values(result_case{"not_won", 5, 5, "", 5, ""},
                                         result_case{"won_without_record", 4, 5, "", 4, "\u2713"},
                                         result_case{"three_stars", 2, 5, "x230", 2, "\u2605\u2605\u2605"},
                                         result_case{"zero_stars_count_as_won", 3, 5, "x230", 3, "\u2713"},
                                         result_case{"short_record", 31, 40, "x1", 1, "\u2605"}),
                         [](const testing::TestParamInfo<result_case>& p) { return p.param.name; });

}  // namespace
}  // namespace frontend_test

namespace frontend_test {
namespace {

TEST_F(menu_world, rating_from_the_prompt_opens_the_store_page_once_and_remembers_it) {
  open_menu();
  tap("/menu/close_btn");
  tap("/menu/want_to_rate/yes_button");
  tap("/menu/rate_us_panel/rate_button");
  // An assertion rather than an expectation, because the next line reads the first entry and needs
  // one to be there.
  ASSERT_EQ(vx::application::opened_urls().size(), 1u);
  EXPECT_EQ(vx::application::opened_urls().front(), game::links::rate_us_link);
  EXPECT_EQ(prefs().get_int(keys::rate_us_pressed), 1);
  EXPECT_FALSE(shown("/menu/rate_us_panel"));
  // The yes is still stored as 1, which alone would bring the rating prompt back; having rated
  // takes precedence, so the share panel comes instead.
  tap("/menu/close_btn");
  EXPECT_TRUE(shown("/menu/share_panel")) << "a player who rated is not asked again";
}

// With several panels on show the store keeps the last of main menu, settings, weapon panel, mission list
// and level grid as the one to return to.
TEST_F(menu_world, the_store_returns_to_the_last_panel_on_show_in_its_order) {
  open_menu();
  at("/menu/main_menu_panel").set_active(false);
  at("/menu/setting_menu_panel").set_active(true);
  // Settings and the level grid are now both on show. The grid comes later in the store's order,
  // so it is the one to return to.
  at("/menu/level_selection_panel").set_active(true);
  tap("/menu/header/items_add");
  auto* store = at("/menu/store_panel").get_component<game::store_selection>();
  EXPECT_EQ(store->prev_panel_for_header.get(), &at("/menu/level_selection_panel"));
}

struct sprite_case {
  std::string name;
  std::string_view key;
  // Null leaves the key unwritten, which stands for a fresh install and must show the playing
  // image.
  const char* value;
  bool music;  // sprite_swap, else sprite_swap2
  const char* sprite;
};

class sprite_switch_images : public menu_world, public testing::WithParamInterface<sprite_case> {};

TEST_P(sprite_switch_images, show_the_second_image_while_muted) {
  const sprite_case& c = GetParam();
  if (c.value) prefs().set_string(c.key, c.value);
  vx::game_object& o = world.create_object("toggle");
  auto& image = o.add_component<vx::ui_image>();
  auto& toggle = o.add_component<game::sprite_switch>();
  toggle.image_1 = "ui/playing";
  toggle.image_2 = "ui/muted";
  // Called by hand because the world is not stepped. The image component and both sprite names
  // have to be in place first.
  toggle.start();
  // Each swap reads only its own key. The last case stores a muted sound but asks for music, which
  // was never set, so the playing image is expected.
  c.music ? toggle.sprite_swap() : toggle.sprite_swap2();
  EXPECT_EQ(image.sprite, c.sprite);
}

INSTANTIATE_TEST_SUITE_P(menu, sprite_switch_images,
                         testing::Values(sprite_case{"music_muted", keys::Music, "yes", true, "ui/muted"},
                                         sprite_case{"music_playing", keys::Music, "no", true, "ui/playing"},
                                         sprite_case{"music_never_set", keys::Music, nullptr, true, "ui/playing"},
                                         sprite_case{"sound_muted", keys::Sound, "yes", false, "ui/muted"},
                                         sprite_case{"sound_muted_music_not_asked", keys::Sound, "yes", true,
                                                     "ui/playing"}),
                         [](const testing::TestParamInfo<sprite_case>& p) { return p.param.name; });

}  // namespace
}  // namespace frontend_test

namespace frontend_test {
namespace {

// Escape walks back the way the player came, closes the question it raises on the main menu, and only
// then offers the way out.
TEST_F(menu_world, the_back_key_steps_back_panel_by_panel_to_the_exit_flow) {
  open_menu();
  tap("/menu/main_menu_panel/play_button");
  tap("/menu/level_selection_panel/level_1/open");
  tap("/menu/Weapon_Selection/next_button");
  // The press and the release each get a step, so every call counts as a new key press; a key left
  // down would not be pressed again by the next call.
  auto escape = [&] {
    auto& input = world.service<vx::input_system>();
    input.inject_key(vx::key::escape, true);
    step();
    input.inject_key(vx::key::escape, false);
    step();
  };
  const char* expected[] = {"/menu/Weapon_Selection", "/menu/level_selection_panel", "/menu/mission_selection_panel",
                            "/menu/main_menu_panel", "/menu/want_to_rate"};
  // Four escapes lead back to the main menu, and the fifth, pressed there, raises the rating
  // question.
  for (const char* panel : expected) {
    escape();
    EXPECT_TRUE(shown(panel)) << "after an escape, expecting " << panel;
  }
  // The sixth escape closes the question without storing an answer. The seventh is a new exit, and
  // as the question has been put once, it brings up the share panel.
  escape();
  EXPECT_FALSE(shown("/menu/want_to_rate"));
  escape();
  EXPECT_TRUE(shown("/menu/share_panel")) << "the question is asked once";
  EXPECT_FALSE(vx::application::quit_requested());
}

}  // namespace
}  // namespace frontend_test
