// The console through the real executable, as a QA script drives it: what the player would see answered
// line by line, the profile written to its file, bad lines answered with errors while the script goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/player_prefs.h"
#include "tests/support/virtual_display.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Each test writes a script, runs the executable on it through the shell and reads standard output
// back as one JSON answer per command. Blank lines and comments get no answer, so in scripts
// without them the answer at index i belongs to line i, which is how the tests pick out results.
// The exit status is 0 when every line succeeded, 1 when some line failed and 2 when the options
// themselves were refused. The profile file outlives a run, so a test can start the program again,
// or open the file itself, to see what was saved.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct script_run {
  // Stays -1 when the program did not exit normally, for instance when a signal ended it, so it
  // cannot pass for a real exit code.
  int status = -1;
  std::vector<json> answers;
  std::string errors;
};

// Each test has a fresh folder for its script, output and profile.
class ConsoleScript : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id keep the folders of tests running side by side apart.
    // Anything left in the folder is removed before use.
    dir = fs::temp_directory_path() / ("vx_console_" + std::string(test->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    profile = dir / "profile.db";
  }
  void TearDown() override { fs::remove_all(dir); }

  /// Runs `script` with `--script FILE` (or piped to `--script -`), `env` set before the command, and reads
  /// every answer line.
  script_run run(const std::string& script, const std::string& extra = "", bool piped = false,
                 const std::string& env = "") {
    // The names are fixed, so a second run in the same test overwrites the script and the output
    // of the first, while the profile is kept.
    const fs::path file = dir / "script.txt", out = dir / "out.txt", err = dir / "err.txt";
    std::ofstream(file, std::ios::binary) << script;
    // `env` is put directly in front of the executable's path, so a value that is not empty has to
    // end with a space.
    std::string command = env + std::string(VX_VANTORIX_EXE) + " --profile " + profile.string() + " " + extra;
    command = piped ? command + " --script - <" + file.string() : command + " --script " + file.string();
    const int raw = std::system((command + " >" + out.string() + " 2>" + err.string()).c_str());
    script_run r;
    // std::system returns a wait status and not the exit code, so the code has to be extracted
    // from it.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.errors = read_file(err);
    std::istringstream lines(read_file(out));
    for (std::string line; std::getline(lines, line);) {
      // With exceptions off, a line that is not JSON gives a discarded value. It fails the check
      // but is still stored, so the answers after it keep their places.
      json answer = json::parse(line, nullptr, false);
      EXPECT_FALSE(answer.is_discarded()) << "not a JSON line on standard output: " << line;
      r.answers.push_back(answer);
    }
    return r;
  }

  fs::path dir;
  fs::path profile;
};

// Gives every answer followed by standard error, as the message for a failed check.
std::string dump_all(const script_run& r) {
  std::string out;
  for (const json& a : r.answers) out += a.dump() + "\n";
  return out + r.errors;
}

TEST_F(ConsoleScript, PlaysTheFirstLevelAsThePlayerSeesIt) {
  const script_run r =
      run("level 1\n"
          "step 2\n"
          "state\n"
          "buttons\n"
          "tap ok_button\n"
          "wait 1\n"
          "state\n"
          "tap ok_button\n");
  ASSERT_EQ(r.answers.size(), 8u) << dump_all(r);
  // Only the first seven lines must succeed. The eighth taps a button that has gone by then, and
  // its failure is checked at the end.
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(r.answers[i]["ok"], true) << i << ": " << r.answers[i];

  // The objective holds the game still until its OK is tapped.
  EXPECT_EQ(r.answers[2]["scene"], "1");
  EXPECT_EQ(r.answers[2]["time_scale"], 0.0);
  EXPECT_EQ(r.answers[2]["mission"]["level"], 1);
  EXPECT_EQ(r.answers[2]["shared"]["GameManager.level_no"], 1);
  const json* ok = nullptr;
  for (const json& b : r.answers[3]["buttons"])
    if (b["caption"] == "OK") ok = &b;
  // This has to stop the test, because the next check reads through the pointer.
  ASSERT_NE(ok, nullptr) << r.answers[3];
  EXPECT_EQ((*ok)["path"], "/mission_objective/panel/ok_button");

  // The tolerance covers game time being a sum of many frame lengths, which may fall just short of
  // 1.
  EXPECT_GE(r.answers[5]["game_time"].get<double>(), 1.0 - 1e-3) << r.answers[5];
  EXPECT_EQ(r.answers[6]["time_scale"], 1.0);
  EXPECT_EQ(r.answers[6]["mission"]["mode"], 0);
  EXPECT_GT(r.answers[6]["game_time"].get<double>(), 0.9);

  // The panel is gone now, and a second tap says so.
  EXPECT_EQ(r.answers[7]["ok"], false);
  EXPECT_NE(r.answers[7]["error"].get<std::string>().find("hidden"), std::string::npos) << r.answers[7];
  // A single refused line is enough to make the whole script exit with 1.
  EXPECT_EQ(r.status, 1);
}

TEST_F(ConsoleScript, PrefsRoundTripAndPersistInTheProfile) {
  // This script goes in through standard input, so the test also covers `--script -`.
  const script_run first =
      run("pref set coins 120\n"
          "pref set ratio 0.5\n"
          "pref set whole_float 2.0\n"
          "pref set name \"Bob Smith\"\n"
          "pref get coins\n"
          "pref get never_set\n",
          "", true);
  ASSERT_EQ(first.answers.size(), 6u) << dump_all(first);
  EXPECT_EQ(first.status, 0) << dump_all(first);
  EXPECT_EQ(first.answers[4]["value"], 120);
  // A key that was never set is answered with a JSON null and not with an error, so the status
  // above is still 0.
  EXPECT_EQ(first.answers[5]["value"], nullptr);

  {
    // Opens the file that the finished program left behind, in a block of its own so that this
    // handle is gone before the second run uses the same profile.
    auto prefs = vx::player_prefs::open(profile.string());
    EXPECT_EQ(prefs->value("coins"), vx::player_prefs::stored_value(120));
    EXPECT_EQ(prefs->value("ratio"), vx::player_prefs::stored_value(0.5f));
    EXPECT_EQ(prefs->value("whole_float"), vx::player_prefs::stored_value(2.0f)) << "2.0 is a float by its form";
    EXPECT_EQ(prefs->value("name"), vx::player_prefs::stored_value(std::string("Bob Smith")));
  }

  // A new process has nothing in memory from the first, so these values can only come from the
  // file.
  const script_run second = run("pref keys\n");
  ASSERT_EQ(second.answers.size(), 1u) << dump_all(second);
  const json& all = second.answers[0]["prefs"];
  EXPECT_EQ(all["coins"], 120);
  EXPECT_EQ(all["name"], "Bob Smith");
  // 0.5 has an exact binary form, so it survives being stored as a float and compared as a double.
  EXPECT_EQ(all["ratio"], 0.5);
}

TEST_F(ConsoleScript, ReadsAndWritesReflectedFields) {
  const script_run r =
      run("level 1\n"
          "step 1\n"
          "get /player:MouseLook.sensitivityX\n"
          "set /player:MouseLook.sensitivityX 3\n"
          "get /player:MouseLook\n"
          "get player\n"
          "set /mission_controls/fire_button:rect_transform.anchored_position [-60, 240]\n"
          "find Player\n");
  ASSERT_EQ(r.answers.size(), 8u) << dump_all(r);
  EXPECT_EQ(r.status, 0) << dump_all(r);
  // 15 is the value before any write. The set answers with the new value, and the later read of
  // the whole component confirms that it was really stored.
  EXPECT_EQ(r.answers[2]["value"], 15.0);
  EXPECT_EQ(r.answers[3]["value"], 3.0);
  EXPECT_EQ(r.answers[4]["value"]["type"], "MouseLook");
  EXPECT_EQ(r.answers[4]["value"]["sensitivityX"], 3.0);
  EXPECT_EQ(r.answers[5]["value"]["name"], "player");
  // Both sides are parsed JSON, so the spacing of the array does not matter.
  EXPECT_EQ(r.answers[6]["value"], json::parse("[-60, 240]"));
  EXPECT_EQ(r.answers[7]["objects"], json::parse(R"(["/player"])"));
}

// Every kind of bad line: each answers an error naming the culprit, and the script goes on.
TEST_F(ConsoleScript, BadLinesAnswerErrorsNamingTheCulpritAndTheScriptGoesOn) {
  // The culprit is a part of the expected message, not all of it. The lines run one after another
  // in the same game, so the state left by the set-up applies to all of them. Two of the values
  // are just too large for their type: 99999999999 is above the int limit of 2147483647, and 1e300
  // is above the float limit of about 3.4e38.
  const struct {
    std::string line;
    std::string culprit;
  } bad[] = {
      {"bogus 1", "unknown command 'bogus'"},
      {"step", "missing argument"},
      {"step 1 2", "too many arguments"},
      {"step ten", "'ten'"},
      {"step 1000000", "1000000"},
      {"wait soon", "'soon'"},
      {"wait -1", "wait"},
      {"level -3", "-3"},
      {"scene nowhere", "'nowhere'"},
      {"get /no/such/thing", "'/no/such/thing'"},
      {"get /player:NoSuchType", "'NoSuchType'"},
      {"get /player:Gun", "no Gun component"},
      {"get /player:MouseLook.nope", "no field 'nope'"},
      {"set /player:MouseLook.sensitivityX \"fast\"", "sensitivityX: expected a number, got the string \"fast\""},
      {"set /player:MouseLook.sensitivityX [1,", "is not one JSON value"},
      {"set /player:MouseLook 1", "PATH:component.field"},
      {"tap /player", "no rect"},
      {"tap fire_button", "covered at its centre by '/mission_controls/zoom_button"},
      {"touch up 10 10", "finger 0 is not down"},
      {"touch sideways 10 10", "'sideways'"},
      {"touch down 10 ten", "'ten'"},
      {"drag 0 0 10 10 1", "frames"},
      {"drag 0 0 1e9 10 5", "too far off the screen"},
      {"key nokey", "'nokey'"},
      {"send /player some_message \"unclosed", "never closed"},
      {"send /ingame_gui game_is_ended 3", "takes bool, not int"},
      {"send /ingame_gui game_is_ended 99999999999", "int range"},
      {"send /ingame_gui game_is_ended [true]", "number, true, false or a string"},
      {"pref set k [1]", "a JSON number or a string"},
      {"pref set k 1e300", "float range"},
      {"pref fetch k", "'fetch'"},
      {"autoplay maybe", "'maybe'"},
      {"play 0", "number of frames"},
      {"screenshot shot.png", "--window"},
      {"say " + std::string(70 * 1024, 'x'), "KiB"},
  };
  // Set up so that the fire button sits under the zoom button, which covers its centre.
  std::string script =
      "level 1\nstep 2\ntap ok_button\n"
      "set /mission_controls/fire_button:rect_transform.anchored_position [-60, 240]\n";
  for (const auto& b : bad) script += b.line + "\n";
  script += "get /player:MouseLook.sensitivityX\n";
  const script_run r = run(script);
  // The number of lines before the bad ones, so bad line i is answered at index 4 + i. If a line
  // were added to the set-up without changing this, every check would look at the wrong answer.
  constexpr size_t set_up = 4;
  // One answer for each set-up line, one for each bad line and one for the closing get. A bad line
  // that gave no answer, or two, would shift all the later ones.
  ASSERT_EQ(r.answers.size(), set_up + std::size(bad) + 1) << dump_all(r);
  for (size_t i = 0; i < set_up; ++i) ASSERT_EQ(r.answers[i]["ok"], true) << r.answers[i];
  for (size_t i = 0; i < std::size(bad); ++i) {
    const json& a = r.answers[set_up + i];
    // Cut to 80 characters, because one of the lines is 70 KiB long and would flood a failure
    // message.
    SCOPED_TRACE(bad[i].line.substr(0, 80));
    EXPECT_EQ(a["ok"], false) << a;
    // value falls back to an empty string when there is no error field, so a line that wrongly
    // succeeds fails this check without throwing.
    EXPECT_NE(a.value("error", "").find(bad[i].culprit), std::string::npos) << a;
  }
  const json& last = r.answers.back();
  EXPECT_EQ(last["ok"], true) << "the script went on after the bad lines";
  // Two of the bad lines tried to write this field, one with a string and one with broken JSON,
  // and it still holds its first value of 15.
  EXPECT_EQ(last["value"], 15.0) << "a refused set leaves the field as it was";
  EXPECT_EQ(r.status, 1);
}

TEST_F(ConsoleScript, OptionsThatDoNotGoWithAScriptAreRefused) {
  const struct {
    const char* options;
    const char* culprit;
  } cases[] = {
      {"--window", "--window goes with --script"},
      {"--script s.txt --autoplay --level 1", "autoplay on"},
      {"--script s.txt --screenshot x.png", "--screenshot"},
      {"--script s.txt --window --headless", "--headless"},
      {"--script", "--script needs a value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const fs::path err = dir / "err.txt";
    const int raw = std::system((std::string(VX_VANTORIX_EXE) + " " + c.options + " 2>" + err.string()).c_str());
    // A status of 2 tells refused options from a script that ran and had failing lines, which
    // gives 1. The test never writes s.txt, and the complaint must still be about the options.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    EXPECT_NE(read_file(err).find(c.culprit), std::string::npos) << read_file(err);
  }
}

TEST_F(ConsoleScript, CommentsAnswerNothingAndQuitEndsTheScript) {
  const script_run r =
      run("# a comment\n"
          "\n"
          "   \n"
          "step 1   # one frame\n"
          "quit\n"
          "bogus\n");
  // Of the six lines, only step and quit are answered: the first three are a comment and blanks,
  // and bogus comes after the end.
  ASSERT_EQ(r.answers.size(), 2u) << dump_all(r);
  EXPECT_EQ(r.answers[0]["frames"], 1);
  EXPECT_EQ(r.answers[1], json::parse(R"({"ok": true})"));
  EXPECT_EQ(r.status, 0) << "the bad line after quit never ran";
}

TEST_F(ConsoleScript, WaitingWhileGameTimeStandsStillSaysSoAndHowLong) {
  // The objective panel holds the time scale at 0 until its OK is tapped.
  const script_run r = run("level 1\nwait 0.5\n");
  ASSERT_EQ(r.answers.size(), 2u) << dump_all(r);
  const std::string error = r.answers[1].value("error", "");
  EXPECT_NE(error.find("time scale is 0"), std::string::npos) << error;
  EXPECT_NE(error.find("stepped"), std::string::npos) << error;
  EXPECT_EQ(r.status, 1);
}

// The console in a window on a virtual display: the frames it steps are drawn and a screenshot saved.
TEST_F(ConsoleScript, InAWindowSavesTheFrameOnShow) {
  // A missing display server, or one that does not come up, skips the test, since neither says
  // anything about the console.
  const std::string xvfb = test_support::find_on_path("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not on PATH (scripts/setup installs it)";
  // The display has to live until the run below is over, because the program draws on it.
  test_support::virtual_display display(xvfb);
  if (!display.ready()) GTEST_SKIP() << "Xvfb did not report a display within 5 s";
  const fs::path png = dir / "shot.png";
  // Under the sanitizer build the GL drivers leave allocations at exit that are not ours.
  const std::string env = "DISPLAY=" + display.display() + " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 ";
  const script_run r = run("level 1\nstep 3\nscreenshot " + png.string() + "\n", "--window", false, env);
  // Only this one message excuses a failed run. A failure for another reason goes on to the checks
  // below and is reported there.
  if (r.status != 0 && r.errors.find("OpenGL 3.3 core context") != std::string::npos)
    GTEST_SKIP() << "no GL 3.3 core context under Xvfb: " << r.errors;
  ASSERT_EQ(r.answers.size(), 3u) << dump_all(r);
  EXPECT_EQ(r.answers[2]["ok"], true) << r.answers[2];
  EXPECT_EQ(r.answers[2]["width"], 1280);
  EXPECT_EQ(r.answers[2]["height"], 720);
  // An image of 1280 by 720 takes more than 1000 bytes unless it is nearly empty, so this guards
  // against a file that was created but hardly written.
  EXPECT_GT(fs::file_size(png), 1000u);
  EXPECT_EQ(r.status, 0) << dump_all(r);
}

}  // namespace

namespace {

// The bot taken on after the player read the objective: it still raises the scope and clears the field.
TEST_F(ConsoleScript, TheBotTakesOverAMissionAlreadyUnderWay) {
  // Autoplay is switched on only after the OK tap has started the clock, so the bot has to join a
  // mission in progress. The 40 are seconds of game time, and the state that follows shows what it
  // did with them.
  const script_run r =
      run("level 1\n"
          "step 2\n"
          "tap ok_button\n"
          "autoplay on\n"
          "wait 40\n"
          "autoplay off\n"
          "state\n");
  ASSERT_EQ(r.answers.size(), 7u) << dump_all(r);
  EXPECT_EQ(r.status, 0) << dump_all(r);
  // Any kill will do, so the test does not depend on how well the bot plays.
  EXPECT_GT(r.answers[6]["mission"]["soldiers_killed"].get<int>(), 0) << r.answers[6];
  EXPECT_EQ(r.answers[6]["errors"], 0) << r.answers[6];
}

}  // namespace

namespace {

// A round of play as a player has it: the bot wins level 1, the success panel shows what it paid, the
// profile keeps the coins and the unlocked level, and Next brings level 2 in behind the loading screen.
TEST_F(ConsoleScript, AWonMissionPaysKeepsItsCoinsAndNextLoadsTheFollowingLevel) {
  // The answers used below are 6 for the state after the fight, 7 for the reward text, 10 for the
  // loading screen and 12 for the state in the next level.
  const script_run r =
      run("level 1\n"
          "step 2\n"
          "tap ok_button\n"
          "autoplay on\n"
          "wait 40\n"
          "autoplay off\n"
          "state\n"
          "get /mission_result/level_success_panel/reward:ui_text.text\n"
          "tap next_button\n"
          "step 3\n"
          "get /loading_screen\n"
          "step 120\n"
          "state\n");
  ASSERT_EQ(r.answers.size(), 13u) << dump_all(r);
  EXPECT_EQ(r.status, 0) << dump_all(r);
  const json& won = r.answers[6]["mission"];
  EXPECT_EQ(won["result"], "won") << won;
  // The reward is read from the answer and not fixed here, so the amount may change. What must
  // hold is that the total coins, the panel's text and the saved profile all agree with it.
  const int reward = won["reward"].get<int>();
  EXPECT_GT(reward, 0);
  EXPECT_EQ(won["total_coins"], reward) << "a fresh profile holds just what the mission paid";
  EXPECT_EQ(r.answers[7]["value"], std::to_string(reward)) << "the success panel shows the reward";
  // Three frames after the tap on Next the loading screen must still be up. The 120 frames that
  // follow give the switch time to finish before the last state is read.
  EXPECT_EQ(r.answers[10]["value"]["active"], true) << "the loading screen covers the switch";
  const json& next = r.answers[12]["mission"];
  EXPECT_EQ(next["level"], 2) << next;
  EXPECT_EQ(next["result"], "unfinished");
  EXPECT_EQ(r.answers[12]["errors"], 0);

  // The program has exited by now, so this reads what it really saved. The default of -1 tells a
  // missing key from a stored 0.
  vx::player_prefs::install(vx::player_prefs::open(profile.string()));
  EXPECT_EQ(vx::player_prefs::current().get_int("total_coins", -1), reward) << "the coins were written";
  EXPECT_GE(vx::player_prefs::current().get_int("levels_unlocked", -1), 1) << "the win unlocked a level";
  // The installed prefs are shared by the whole test process, so they are taken out again and no
  // later test sees this profile.
  vx::player_prefs::install(nullptr);
}

}  // namespace
