// Input record and replay through the game's executable: a bot's run recorded and replayed without the
// bot ends in the same state, a record with an event taken out does not, and a bad record is refused,
// naming its line, before anything runs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/virtual_display.h"

#include "tests/support/run_command.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Keeps the two streams apart because the tests hold them to different rules: standard output is
// one JSON summary line or nothing, while messages are looked for in standard error. The exit
// codes expected below are 0 for a good run, 1 for a run that failed or ended differently, and 2
// for input refused up front. The -1 stands until a run has filled it in.
struct run_result {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string, not an error, so a missing record shows up
// in the caller's own checks.
std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// executable is started on it.
void write_file(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// A directory of its own for each test's files.
fs::path scratch() {
  // The directory is named after the running test, so this works only while one is running.
  // SetUpTestSuite has no current test and makes its own directory. What an earlier run left is
  // removed first, which keeps a stale record from being taken for a new one.
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  const fs::path dir = fs::path(VX_TEST_BINARY_DIR) / "replay_files" / info->name();
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Runs the executable with `args` and a fresh profile (`env` before it: variables for a window), keeping
// standard output and standard error.
run_result run_vantorix(const std::string& args, const fs::path& dir, const std::string& env = "") {
  // The command goes through a shell: `env` in front becomes variable assignments for that one
  // process, `args` is split into its options at the spaces, and the redirection parts standard
  // error from the output that run_command returns. The in-memory profile keeps runs from seeing
  // each other's progress.
  run_result r;
  const fs::path err = dir / "stderr.txt";
  const std::string command =
      env + " " + std::string(VX_VANTORIX_EXE) + " --profile :memory: " + args + " 2>" + err.string();
  const test_support::command_result ran = test_support::run_command(command);
  r.exit_code = ran.exit_code;
  r.out = ran.out;
  // The next run in the same directory overwrites stderr.txt, so it is read here, at once. That is
  // what lets the loops below share one directory between their cases.
  r.err = read_file(err);
  return r;
}

// A final newline does not add an empty line: "a\nb\n" gives two lines and an empty text gives
// none. The tests rely on this when they expect exactly one line of output.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Puts back the newline that lines_of drops, the last line's included, so a record can be taken
// apart, edited and written again in the same form.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The bot's level 1, recorded once for the whole suite.
class bot_record : public testing::Test {
 protected:
  // No frame limit is given, so the run goes on until the mission ends. The win is asserted here
  // because the tests compare against its end line: five soldiers killed, and shots to take out.
  static void SetUpTestSuite() {
    // One per process: CTest runs each test of the suite in a process of its own, side by side.
    dir_ = new fs::path(fs::path(VX_TEST_BINARY_DIR) / "replay_files" / ("bot_record_" + std::to_string(getpid())));
    fs::remove_all(*dir_);
    fs::create_directories(*dir_);
    const run_result r = run_vantorix("--headless --level 1 --autoplay --seed 3 --record " + record().string(), *dir_);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    ASSERT_EQ(json::parse(r.out).at("result"), "won") << r.out;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
    dir_ = nullptr;
  }
  // Valid only between SetUpTestSuite and TearDownTestSuite. The tests share this file and only
  // read it; their edited copies go to their own scratch directories.
  static fs::path record() { return *dir_ / "level1.jsonl"; }

  // A pointer, because the path holds the process id and is made in SetUpTestSuite.
  // TearDownTestSuite deletes it after removing the files.
  static fs::path* dir_;
};
fs::path* bot_record::dir_ = nullptr;

TEST_F(bot_record, replayed_without_the_bot_it_ends_as_recorded) {
  const std::vector<std::string> lines = lines_of(read_file(record()));
  // The first line is the start line and the last the end line, so a third means that at least one
  // event was recorded. Without it the replay would prove nothing about input.
  ASSERT_GT(lines.size(), 2u);
  const json start = json::parse(lines.front());
  EXPECT_EQ(start.at("level"), 1);
  EXPECT_EQ(start.at("seed"), 3);
  EXPECT_EQ(start.at("screen"), json::array({1280, 720}));
  const json end = json::parse(lines.back());
  ASSERT_EQ(end.at("kind"), "end");
  EXPECT_EQ(end.at("summary").at("mission").at("soldiers_killed"), 5) << "the record ends on the won mission";

  const fs::path dir = scratch();
  const run_result r = run_vantorix("--headless --replay " + record().string(), dir);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // The summary is compared as parsed JSON, so the order of keys and the spacing do not matter,
  // but a difference in any field fails the test.
  ASSERT_EQ(lines_of(r.out).size(), 1u) << r.out;
  EXPECT_EQ(json::parse(r.out), end.at("summary"));
  EXPECT_EQ(json::parse(r.out).at("frames"), end.at("frames"));
}

TEST_F(bot_record, a_record_with_a_shot_taken_out_ends_differently) {
  std::vector<std::string> lines = lines_of(read_file(record()));
  // The last press of the fire button (finger 2, at the right of the screen).
  size_t shot = 0;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    const json j = json::parse(lines[i]);
    if (j.value("kind", "") == "touch" && j.at("finger") == 2 && j.at("phase") == "began" &&
        j.at("position")[0].get<float>() > 1000)
      shot = i;
  }
  ASSERT_GT(shot, 0u) << "the bot fired";
  // Only the press is taken out. The remaining frame numbers still rise, so the file is a
  // well-formed record, and the run must fail on its outcome and not on its format.
  lines.erase(lines.begin() + static_cast<long>(shot));
  const fs::path dir = scratch();
  write_file(dir / "tampered.jsonl", joined(lines));

  const run_result r = run_vantorix("--headless --replay " + (dir / "tampered.jsonl").string(), dir);
  // Exit code 1 tells a replay that ran and ended elsewhere from a refused record, which gives 2
  // and prints no summary.
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(lines_of(r.out).size(), 1u) << "the summary line is still printed: " << r.out;
  EXPECT_NE(r.err.find("ends differently from its record: "), std::string::npos) << r.err;
}

TEST_F(bot_record, a_different_end_names_the_first_field_that_differs) {
  std::vector<std::string> lines = lines_of(read_file(record()));
  json end = json::parse(lines.back());
  // The events are untouched, so the replay still kills 5 while the end line now claims 4. The
  // message must give the nested field as a dotted path, with both values.
  end["summary"]["mission"]["soldiers_killed"] = 4;
  end["summary"]["scene"] = "2";  // after "mission" in key order, so not the first
  lines.back() = end.dump();
  const fs::path dir = scratch();
  write_file(dir / "edited.jsonl", joined(lines));
  const run_result r = run_vantorix("--headless --replay " + (dir / "edited.jsonl").string(), dir);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("ends differently from its record: mission.soldiers_killed: the record has 4, the replay 5"),
            std::string::npos)
      << r.err;
}

// An option that disagrees with the record is refused before the run: exit code 2 and nothing on
// standard output. In the last case --level 1 agrees with the record, so the refusal can come only
// from --autoplay.
TEST_F(bot_record, options_that_contradict_the_record_are_refused) {
  const struct {
    std::string options;
    // A part of the expected message, looked for anywhere in standard error.
    std::string message;
  } cases[] = {
      {"--level 2", "--level 2 contradicts " + record().string() + ", recorded on level 1"},
      {"--scene demo", "--scene demo contradicts"},
      {"--seed 4", "--seed 4 contradicts " + record().string() + ", recorded with seed 3"},
      {"--frames 10", "--frames 10 contradicts"},
      {"--autoplay --level 1", "cannot go with --autoplay"},
  };
  const fs::path dir = scratch();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const run_result r = run_vantorix("--headless --replay " + record().string() + " " + c.options, dir);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// Plays one record under two drivers, headless and in a window, and expects the same summary. A
// machine without Xvfb or a suitable GL context skips the test. LIBGL_ALWAYS_SOFTWARE asks for
// software rendering, and detect_leaks=0 keeps a leak report from changing the exit code of a good
// run.
TEST(replay, a_window_replays_a_headless_record_to_the_same_end) {
  const std::string xvfb = test_support::find_on_path("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not on PATH (scripts/setup installs it)";
  // Must outlive the windowed run below, which reaches the server through the DISPLAY value taken
  // from this object.
  const test_support::virtual_display display(xvfb);
  if (!display.ready()) GTEST_SKIP() << "Xvfb did not report a display within 5 s";
  const fs::path dir = scratch();
  const fs::path record = dir / "bot.jsonl";
  // A short stretch of the bot: the objective's OK, the scope, the zoom slider and the first aiming drags.
  const run_result recorded =
      run_vantorix("--headless --level 1 --autoplay --seed 3 --frames 240 --record " + record.string(), dir);
  ASSERT_EQ(recorded.exit_code, 0) << recorded.err;

  // The window's own pointer (Xvfb puts it in the middle) is left out; the window closes after the last frame.
  const run_result r =
      run_vantorix("--replay " + record.string(), dir,
                   "DISPLAY=" + display.display() + " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0");
  // Just these two messages turn a failed run into a skip. Any other nonzero exit code goes on to
  // the check below and fails the test.
  if (r.exit_code != 0 && (r.err.find("OpenGL 3.3 core context") != std::string::npos ||
                           r.err.find("cannot open a window") != std::string::npos))
    GTEST_SKIP() << "no GL 3.3 core context under Xvfb: " << r.err;
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // The window may warn once as it starts (no audio device here); the replay compares the frames' own.
  json replayed = json::parse(r.out), recorded_end = json::parse(lines_of(read_file(record)).back()).at("summary");
  // Taken out of both sides, since a field missing from one would also count as a difference.
  // Erasing a key that is absent does nothing.
  replayed.erase("warnings");
  recorded_end.erase("warnings");
  EXPECT_EQ(replayed, recorded_end);
}

TEST(replay, the_recorded_frame_lengths_are_stepped) {
  const fs::path dir = scratch();
  const fs::path record = dir / "demo.jsonl";
  const run_result recorded = run_vantorix("--headless --scene demo --frames 10 --record " + record.string(), dir);
  ASSERT_EQ(recorded.exit_code, 0) << recorded.err;
  std::vector<std::string> lines = lines_of(read_file(record));
  // A length of 1/60 s is not written out, so a frame line appears only where a length differs.
  // That leaves index 1 free for the line put in below.
  ASSERT_EQ(lines.size(), 2u) << "no input and fixed frames: a start line and an end line";
  EXPECT_EQ(json::parse(lines[0]).at("scene"), "demo");

  // One frame of 0.1 s in place of 1/60 s: the replay's clock must run 0.1 - 1/60 s ahead of the record.
  lines.insert(lines.begin() + 1, R"({"frame":4,"kind":"frame","length":0.1})");
  write_file(dir / "longer.jsonl", joined(lines));
  const run_result r = run_vantorix("--headless --replay " + (dir / "longer.jsonl").string(), dir);
  // Nine frames keep 1/60 s and one takes 0.1 s: 9/60 + 0.1 = 0.25 s, against 10/60 = 0.1667 s in
  // the end line. The sum also shows that a length holds for its own frame and not for those after
  // it.
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NEAR(json::parse(r.out).at("game_time").get<double>(), 9.0 / 60 + 0.1, 1e-5);
  EXPECT_NE(r.err.find("game_time: the record has "), std::string::npos) << r.err;
}

// Covers two moments of failure. /dev/full can be opened but refuses the data with "no space
// left", so the error comes only when writing; a file in a missing directory cannot be opened at
// all. Both give exit code 1, as the command line itself was valid.
TEST(replay, a_record_that_cannot_be_written_fails_the_run) {
  const fs::path dir = scratch();
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {"/dev/full", "cannot write the input record /dev/full"},
      {(dir / "no_such_dir" / "r.jsonl").string(), "cannot write the input record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const run_result r = run_vantorix("--headless --scene demo --frames 3 --record " + c.path, dir);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(replay, a_bad_record_is_refused_naming_its_line_before_anything_runs) {
  // These three lines are valid by themselves. Each case breaks one thing around them, so the
  // message can come only from that change.
  const std::string start = R"({"version":1,"level":1,"seed":3,"screen":[1280,720]})";
  const std::string end = R"({"kind":"end","frames":9,"summary":{}})";
  const std::string touch = R"({"frame":2,"kind":"touch","finger":1,"phase":"began","position":[1,2]})";
  const struct {
    // Also the name of the case's file, so it must be unique and fit for a path.
    std::string name;
    std::string text;
    std::string message;  // after "file:"
  } cases[] = {
      {"bad_json", start + "\n" + touch + "\n{\"frame\":3,\n" + end + "\n", "3: not a JSON line"},
      {"no_finger", start + "\n" + R"({"frame":2,"kind":"touch","phase":"began","position":[1,2]})" + "\n" + end + "\n",
       "2: touch event has no \"finger\""},
      {"unknown_kind", start + "\n" + R"({"frame":2,"kind":"wheel","delta":[0,1]})" + "\n" + end + "\n",
       "2: unknown event kind \"wheel\""},
      {"unknown_key", start + "\n" + R"({"frame":2,"kind":"key","key":"hyper","down":true})" + "\n" + end + "\n",
       "2: key event: no key \"hyper\""},
      {"bad_position", start + "\n" + R"({"frame":2,"kind":"move","position":[1]})" + "\n" + end + "\n",
       "2: move event: \"position\" is not a pair of numbers"},
      {"out_of_order", start + "\n" + R"({"frame":5,"kind":"scroll","delta":[0,1]})" + "\n" + touch + "\n" + end + "\n",
       "3: touch event: frame 2 comes after frame 5"},
      {"end_too_early", start + "\n" + touch + "\n" + R"({"kind":"end","frames":1,"summary":{}})" + "\n",
       "3: the end line's 1 frames come before frame 2"},
      {"no_end", start + "\n" + touch + "\n", "2: the record stops without its end line"},
      {"after_end", start + "\n" + end + "\n" + touch + "\n", "3: a line after the end line"},
      {"version_2",
       R"({"version":2,"level":1,"seed":3,"screen":[1280,720]})"
       "\n" +
           end + "\n",
       "1: version 2 is not supported"},
      {"no_seed",
       R"({"version":1,"level":1,"screen":[1280,720]})"
       "\n" +
           end + "\n",
       "1: the start line has no \"seed\""},
      {"not_a_record", "{\"scene\":\"demo\"}\n", "1: the start line has no \"version\""},
      // Numbers past what the fields hold are refused, not wrapped round or cast out of range.
      {"number_past_double", start + "\n" + R"({"frame":2,"kind":"move","position":[1e400,2]})" + "\n" + end + "\n",
       "2: not a JSON line"},
      {"position_past_float", start + "\n" + R"({"frame":2,"kind":"move","position":[1e300,2]})" + "\n" + end + "\n",
       "2: move event: \"position\" is not a pair of numbers"},
      {"length_past_float", start + "\n" + R"({"frame":2,"kind":"frame","length":1e300})" + "\n" + end + "\n",
       "2: the frame line: \"length\" is not seconds"},
      {"version_past_int",
       R"({"version":4294967297,"level":1,"seed":3,"screen":[1280,720]})"
       "\n" +
           end + "\n",
       "1: version 4294967297 is not supported"},
      {"level_past_int",
       R"({"version":1,"level":4294967297,"seed":3,"screen":[1280,720]})"
       "\n" +
           end + "\n",
       "1: the start line: \"level\" is not a whole number"},
      {"screen_past_int",
       R"({"version":1,"level":1,"seed":3,"screen":[4294967297,720]})"
       "\n" +
           end + "\n",
       "1: the start line: \"screen\" is not a size"},
      {"empty", "", "1: the file is empty"},
  };
  const fs::path dir = scratch();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / (c.name + ".jsonl");
    write_file(file, c.text);
    const run_result r = run_vantorix("--headless --replay " + file.string(), dir);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_TRUE(r.out.empty()) << "nothing ran: " << r.out;
    // Path, colon and message are searched for as one string, so the right message with a wrong
    // line number fails.
    EXPECT_NE(r.err.find(file.string() + ":" + c.message), std::string::npos) << r.err;
  }
  // A file that cannot be opened has no line to name, so its message follows the path directly.
  // The exit code is 2, as for a bad record.
  const run_result missing = run_vantorix("--headless --replay " + (dir / "absent.jsonl").string(), dir);
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_NE(missing.err.find((dir / "absent.jsonl").string() + ": cannot open"), std::string::npos) << missing.err;
}

}  // namespace
