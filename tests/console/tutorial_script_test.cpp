// The first mission's tutorial through the real executable, as a QA script walks it on a fresh profile:
// each control the panel asks for moves "tut" on and brings the next instruction; the profile then holds
// 5, and the next mission shows no tutorial at all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/run_command.h"

namespace {

using json = nlohmann::json;

// Runs `script` on the profile at `profile` and reads one answer per line.
std::vector<json> run_script(const std::string& profile, const std::string& script) {
  const std::string file = testing::TempDir() + "vx_tutorial_script_" + std::to_string(::getpid()) + ".txt";
  if (FILE* f = std::fopen(file.c_str(), "w")) {
    std::fputs(script.c_str(), f);
    std::fclose(f);
  }
  const test_support::command_result r =
      test_support::run_vantorix("--profile " + profile + " --script " + file + " 2>/dev/null");
  std::remove(file.c_str());
  std::vector<json> answers;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line, nullptr, false));
  return answers;
}

// The instruction texts on show in a "buttons" answer.
std::vector<std::string> instructions(const json& answer) {
  std::vector<std::string> out;
  for (const json& t : answer["texts"])
    if (t["path"].get<std::string>().starts_with("/tutorial/")) out.push_back(t["text"]);
  return out;
}

using strings = std::vector<std::string>;

TEST(tutorial_script, a_fresh_profile_walks_tut_from_0_to_5_and_the_next_mission_skips_it) {
  const std::string profile = testing::TempDir() + "vx_tutorial_" + std::to_string(::getpid()) + ".db";
  std::remove(profile.c_str());

  // Each row: the player's action, then what the profile and the screen say.
  const struct {
    std::string action;
    int tut;
    strings shown;
  } steps[] = {
      {"tap ok_button\nstep 2", 1, {"Drag anywhere on the screen to look around."}},
      // The zoom-button prompt follows 1.5 s after the first look.
      {"drag 600 400 700 400 10\nwait 2", 2, {"Press the SCOPE button to look through the rifle's scope."}},
      {"tap zoom_button\nstep 30", 3, {"Slide the zoom up to magnify the view."}},
      {"set /mission_controls/zoom_slider:ui_slider.value 0.8\nstep 5", 4,
       {"Follow the markers and put the crosshair on a soldier."}},
      // Firing before the crosshair found a soldier completes the tutorial at once.
      {"tap fire_button\nstep 2", 5, {}},
  };
  std::string script = "level 1\nstep 2\n";
  for (const auto& s : steps) script += s.action + "\npref get tut\nbuttons\n";
  const std::vector<json> first = run_script(profile, script);

  // Per row: its action's answers, then the step and the screen.
  size_t at = 2;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.action);
    at += static_cast<size_t>(std::count(s.action.begin(), s.action.end(), '\n')) + 1;
    ASSERT_LT(at + 1, first.size());
    for (size_t i = 0; i < at + 2; ++i) ASSERT_EQ(first[i]["ok"], true) << i << ": " << first[i];
    EXPECT_EQ(first[at]["value"], s.tut);
    EXPECT_EQ(instructions(first[at + 1]), s.shown);
    at += 2;
  }

  // The next mission on the same profile: the objective's OK shows no tutorial panel and "tut" stays 5.
  const std::vector<json> second = run_script(profile,
                                              "level 1\nstep 2\ntap ok_button\nstep 2\n"
                                              "get /tutorial/panel\npref get tut\nbuttons\n");
  ASSERT_EQ(second.size(), 7u);
  for (const json& a : second) ASSERT_EQ(a["ok"], true) << a;
  EXPECT_EQ(second[4]["value"]["active"], false);
  EXPECT_EQ(second[5]["value"], 5);
  EXPECT_EQ(instructions(second[6]), strings{});
  std::remove(profile.c_str());
}

}  // namespace
