// The front end as a player meets it, by console scripts through the real executable, each against a
// fresh profile file: the defaults of a first start and a second start that keeps them, the level a
// mission and level button start, purchases with too few and with exactly enough coins, a bought rifle's
// magazine in the mission, locked levels, the music setting across a restart and the Chinese captions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace frontend_test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The menu's ways in, as script lines.
const std::string open_menu = "scene main_menu\nstep 2\n";
// One script line gives one answer, so these pieces fix the indices the tests read: open_menu
// takes answers 0 and 1, to_levels or to_store one more, into_mission three. A line added here
// shifts the later ones.
const std::string to_levels = "tap /menu/main_menu_panel/play_button\n";
const std::string to_store = "tap /menu/header/items_add\n";
// From the weapon panel: its Next, the store's Play, and the frames the loading screen takes.
const std::string into_mission =
    "tap /menu/Weapon_Selection/next_button\n"
    "tap /menu/store_panel/play_button\n"
    "step 60\n";

// Gives each test its own directory for script, output and profile. The profile lives until
// TearDown, so two run() calls in one test act as a first start and a restart.
class menu_script : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->name());
    // A parameterised test's name contains a slash. Left in, it would make a nested directory, of
    // which TearDown would remove just the inner part.
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::temp_directory_path() / ("vx_menu_" + name + "_" + std::to_string(::getpid()));
    // A directory left by an earlier process with the same id would bring its old profile into the
    // test.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  /// Runs `script` headless against the test's profile file; one answer per line.
  std::vector<json> run(const std::string& script) {
    const fs::path file = dir / "script.txt", out = dir / "out.txt", err = dir / "err.txt";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program below opens the script.
    std::ofstream(file, std::ios::binary) << script;
    const std::string command = std::string(VX_VANTORIX_EXE) + " --profile " + (dir / "profile.db").string() +
                                " --script " + file.string() + " >" + out.string() + " 2>" + err.string();
    EXPECT_NE(std::system(command.c_str()), -1);
    errors = read_file(err);
    std::vector<json> answers;
    std::istringstream lines(read_file(out));
    // With exceptions off, a line that is not JSON becomes a discarded value and still takes its
    // place, so answer n stays matched to script line n and failures() can name it.
    for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line, nullptr, false));
    return answers;
  }

  /// Every answer was ok.
  static std::string failures(const std::vector<json>& answers) {
    // The discarded check has to come first, because value() throws on anything but an object. An
    // answer without "ok" counts as failed.
    std::string out;
    for (size_t i = 0; i < answers.size(); ++i)
      if (answers[i].is_discarded() || answers[i].value("ok", false) != true)
        out += std::to_string(i) + ": " + answers[i].dump() + "\n";
    return out;
  }

  /// The caption of the button at `path` in a `buttons` answer ("" when it is not on show).
  static std::string caption(const json& buttons, const std::string& path) {
    // The tests take "" as the sign that a button is not on show, which works for buttons whose
    // caption is not empty.
    for (const json& b : buttons["buttons"])
      if (b["path"] == path) return b["caption"];
    return "";
  }

  fs::path dir;
  // What the latest run() wrote to stderr, added to the assertion messages; the next run()
  // replaces it.
  std::string errors;
};

TEST_F(menu_script, a_fresh_install_gets_its_defaults_and_a_second_start_keeps_every_value) {
  // Answer 2 lists the fresh profile, answer 6 the same after three writes. The values 140, 1 and
  // 12 differ from the defaults 5, -1 and 1, so a second start that put the defaults back would
  // show.
  const std::vector<json> first = run(open_menu +
                                      "pref keys\n"
                                      "pref set total_coins 140\n"
                                      "pref set yes_no_rate_us 1\n"
                                      "pref set levels_unlocked 12\n"
                                      "pref keys\n");
  ASSERT_EQ(failures(first), "") << errors;
  const json fresh = first.at(2)["prefs"];
  const json expected = {{"total_coins", 5}, {"air_strike_count", 2}, {"medic_pack_count", 2}, {"levels_unlocked", 1},
                         {"tut", 0},         {"rate_us_pressed", 0},  {"yes_no_rate_us", -1},  {"first_time", 1}};
  for (const auto& [key, value] : expected.items()) EXPECT_EQ(fresh[key], value) << key;
  EXPECT_FALSE(fresh.contains("Music")) << "music and sound play on a fresh install";
  EXPECT_FALSE(fresh.contains("Sound"));

  const std::vector<json> second = run(open_menu + "pref keys\n");
  ASSERT_EQ(failures(second), "") << errors;
  // The whole set is compared, so a key that the second start adds, drops or rewrites fails here,
  // not just the three that were set.
  EXPECT_EQ(second.at(2)["prefs"], first.at(6)["prefs"]);
}

struct level_case {
  std::string name;
  int mission_button;  // as the player counts them, from 1
  int level_button;
  // Counted across the missions: the cases fit 30 levels to a mission, so mission 2, level 30 is
  // (2 - 1) * 30 + 30 = 60.
  int level;
};

class level_choice : public menu_script, public testing::WithParamInterface<level_case> {};

TEST_P(level_choice, starts_the_mission_level_the_buttons_name) {
  const level_case& c = GetParam();
  // The unlock is written before open_menu loads the scene, so the menu comes up with it in place;
  // 90 is the highest level among the cases.
  const std::vector<json> r =
      run("pref set levels_unlocked 90\n" + open_menu + to_levels + "tap /menu/mission_selection_panel/mission_" +
          std::to_string(c.mission_button) + "/unlocked\n" + "tap /menu/level_selection_panel/level_" +
          std::to_string(c.level_button) + "/open\n" + into_mission + "state\n");
  ASSERT_EQ(failures(r), "") << errors;
  EXPECT_EQ(r.back()["scene"], "1");
  EXPECT_EQ(r.back()["mission"]["level"], c.level) << r.back();
}

INSTANTIATE_TEST_SUITE_P(menu, level_choice,
                         testing::Values(level_case{"first_of_the_first", 1, 1, 1},
                                         level_case{"mission_2_level_30", 2, 30, 60},
                                         level_case{"mission_3_level_30", 3, 30, 90}),
                         [](const testing::TestParamInfo<level_case>& p) { return p.param.name; });

struct purchase_case {
  std::string name;
  int coins;
  // A fresh profile holds 2 medic packs and the small pack adds 3, so a purchase ends at 5 and a
  // refusal at 2.
  int coins_after, kits_after;
  bool shortfall_shown;
};

class medic_pack_purchase : public menu_script, public testing::WithParamInterface<purchase_case> {};

// The small medic pack costs 30 coins.
TEST_P(medic_pack_purchase, buys_only_what_the_coins_pay_for) {
  const purchase_case& c = GetParam();
  // The menu takes answers 0 and 1, the coins 2, opening the store 3 and the purchase 4, which
  // leaves 5 to 7 for the readings.
  const std::vector<json> r = run(open_menu + "pref set total_coins " + std::to_string(c.coins) + "\n" + to_store +
                                  "tap /menu/store_panel/packs/medic_pack_small\n"
                                  "pref get total_coins\n"
                                  "pref get medic_pack_count\n"
                                  "buttons\n");
  ASSERT_EQ(failures(r), "") << errors;
  EXPECT_EQ(r.at(5)["value"], c.coins_after);
  EXPECT_EQ(r.at(6)["value"], c.kits_after);
  EXPECT_EQ(caption(r.at(7), "/menu/not_enough_panel/ok_button") != "", c.shortfall_shown) << r.at(7);
}

// With 30 coins the balance just meets the price, so a rule that asked for more than the price
// would fail the second case.
INSTANTIATE_TEST_SUITE_P(menu, medic_pack_purchase,
                         testing::Values(purchase_case{"too_few_coins_write_nothing", 5, 5, 2, true},
                                         purchase_case{"the_exact_balance_buys", 30, 0, 5, false}),
                         [](const testing::TestParamInfo<purchase_case>& p) { return p.param.name; });

// Weapon 2 holds 3 rounds at its first clip-size level, weapon 1 two.
TEST_F(menu_script, a_bought_rifle_goes_into_the_mission_with_its_magazine) {
  // Weapon 1's next button brings weapon 2 into view, where it is bought for 1000 - 600 = 400
  // coins. The mission takes answers 8 to 10, so the state and the two gets are 11 to 13.
  const std::vector<json> r = run(open_menu + "pref set total_coins 1000\n" + to_levels +
                                  "tap /menu/level_selection_panel/level_1/open\n"
                                  "tap /menu/Weapon_Selection/guns/gun_1/next_button\n"
                                  "tap /menu/Weapon_Selection/guns/gun_2/locked/buy_button\n"
                                  "pref get total_coins\n" +
                                  into_mission +
                                  "state\n"
                                  "get /player:GunHanddle.GunIndex\n"
                                  "get /player/look/main_camera/sniper_2:Gun.ClipSize\n");
  ASSERT_EQ(failures(r), "") << errors;
  EXPECT_EQ(r.at(7)["value"], 600);
  EXPECT_EQ(r.at(11)["scene"], "1");
  EXPECT_EQ(r.at(12)["value"], 2);
  EXPECT_EQ(r.at(13)["value"], 3);
}

// A weapon on show that the player does not own never goes into a mission: the last owned one does.
TEST_F(menu_script, play_with_a_locked_rifle_on_show_takes_the_last_owned_one) {
  // The same path without the purchase: weapon 2 is in view but still locked, so the mission
  // starts with weapon 1. Five menu answers and three mission answers put the gets at 8 and 9.
  const std::vector<json> r = run(open_menu + to_levels +
                                  "tap /menu/level_selection_panel/level_1/open\n"
                                  "tap /menu/Weapon_Selection/guns/gun_1/next_button\n" +
                                  into_mission +
                                  "get /player:GunHanddle.GunIndex\n"
                                  "get /player/look/main_camera/sniper_1:Gun.ClipSize\n");
  ASSERT_EQ(failures(r), "") << errors;
  EXPECT_EQ(r.at(8)["value"], 1);
  EXPECT_EQ(r.at(9)["value"], 2);
}

TEST_F(menu_script, locked_levels_cannot_be_started_by_tapping) {
  const std::vector<json> r = run(open_menu + to_levels +
                                  "tap /menu/level_selection_panel/level_2/open\n"
                                  "tap /menu/level_selection_panel/level_2/locked\n"
                                  "state\n"
                                  "buttons\n");
  // failures() does not fit here, since answer 3 is meant to be refused. The count shows that the
  // program went on after the refusal and answered all 2 + 1 + 4 lines.
  ASSERT_EQ(r.size(), 7u) << errors;
  EXPECT_EQ(r.at(3)["ok"], false);
  EXPECT_NE(r.at(3)["error"].get<std::string>().find("hidden"), std::string::npos) << r.at(3);
  EXPECT_EQ(r.at(5)["shared"]["GameManager.level_no"], 0);
  EXPECT_EQ(caption(r.at(6), "/menu/Weapon_Selection/next_button"), "") << "the weapon panel stays shut";
  // Level 1's open button proves that the grid is on show and listed, so the empty caption above
  // does come from a closed weapon panel.
  EXPECT_NE(caption(r.at(6), "/menu/level_selection_panel/level_1/open"), "");
}

TEST_F(menu_script, the_music_setting_survives_a_restart) {
  const std::vector<json> first = run(open_menu +
                                      "tap /menu/main_menu_panel/settings_button\n"
                                      "tap /menu/setting_menu_panel/music/half_0\n"
                                      "pref get Music\n");
  ASSERT_EQ(failures(first), "") << errors;
  // The key stores the mute choice: "yes" goes with isMusicMute true in the second run's state.
  EXPECT_EQ(first.at(4)["value"], "yes");

  const std::vector<json> second = run(open_menu +
                                       "tap /menu/main_menu_panel/settings_button\n"
                                       "pref get Music\n"
                                       "pref get Sound\n"
                                       "get /menu/setting_menu_panel/music/half_0:ui_image.color\n"
                                       "state\n");
  ASSERT_EQ(failures(second), "") << errors;
  EXPECT_EQ(second.at(3)["value"], "yes");
  EXPECT_EQ(second.at(4)["value"], "no");
  EXPECT_EQ(second.at(5)["value"], json::array({1.0, 1.0, 1.0, 1.0})) << "the white half marks the choice";
  EXPECT_EQ(second.at(6)["shared"]["GameManager1.isMusicMute"], true);
}

// The loop a player goes round: a won mission pays its coins and opens the next level, and its home button
// brings the menu back with both on show.
TEST_F(menu_script, a_won_mission_comes_home_to_more_coins_and_the_next_level_open) {
  // The 600 frames let the opening pan end before the objective's OK is tapped. The win is then
  // sent straight to the interface object in place of playing the level, and 180 more frames bring
  // up the result panel with its home button.
  const std::vector<json> r =
      run(open_menu + to_levels + "tap /menu/level_selection_panel/level_1/open\n" + into_mission +
          "step 600\n"
          "tap ok_button\n"
          "send /ingame_gui game_won_called\n"
          "step 180\n"
          "pref get total_coins\n"
          "tap /mission_result/level_success_panel/home_button\n"
          "step 60\n" +
          to_levels + "buttons\n");
  ASSERT_EQ(failures(r), "") << errors;
  const int coins = r.at(11)["value"];
  // A fresh profile has 5 coins, so anything above that was paid by the win.
  EXPECT_GT(coins, 5);
  const json& shown = r.back();
  EXPECT_NE(caption(shown, "/menu/level_selection_panel/level_2/open"), "") << "level 2 is open now";
  EXPECT_EQ(caption(shown, "/menu/level_selection_panel/level_3/open"), "");
  std::map<std::string, std::string> texts;
  for (const json& t : shown["texts"]) texts[t["path"]] = t["text"];
  EXPECT_EQ(texts["/menu/level_selection_panel/level_1/open/result"], "\u2713") << "level 1 shows it was won";
  EXPECT_EQ(texts["/menu/level_selection_panel/level_2/open/result"], "");
  EXPECT_EQ(texts["/menu/header/coins/value"], std::to_string(coins));
}

TEST_F(menu_script, switching_to_chinese_changes_the_captions_of_menu_and_mission) {
  // Captions are read before the switch (2), after it (5) and in the mission (9), where the last
  // reading shows that the choice carries over to another scene.
  const std::vector<json> r = run(open_menu +
                                  "buttons\n"
                                  "tap /menu/main_menu_panel/language_button\n"
                                  "tap /menu/languages_panel/chinese\n"
                                  "buttons\n"
                                  "pref get language_selected\n"
                                  "level 1\n"
                                  "step 2\n"
                                  "buttons\n");
  ASSERT_EQ(failures(r), "") << errors;
  EXPECT_EQ(caption(r.at(2), "/menu/main_menu_panel/play_button"), "PLAY");
  EXPECT_EQ(caption(r.at(5), "/menu/main_menu_panel/play_button"), "开始");
  EXPECT_EQ(caption(r.at(5), "/menu/main_menu_panel/settings_button"), "设置");
  EXPECT_EQ(r.at(6)["value"], 1);
  EXPECT_EQ(caption(r.at(9), "/mission_objective/panel/ok_button"), "确定");
}

}  // namespace
}  // namespace frontend_test
