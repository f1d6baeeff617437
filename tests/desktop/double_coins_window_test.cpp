// In the window, the success panel's double-coins offer plays the desktop host's video panel: a console
// script wins level 1, takes the offer, waits out the countdown, closes the panel, and the reward has been
// paid a second time, once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/virtual_display.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so the failure messages below
// can be built even if the program wrote nothing.
std::string read_all(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class double_coins_window : public ::testing::Test {
 protected:
  // A skip here returns from SetUp and keeps the test body from running, so the body can rely on
  // display_ holding a display that is ready.
  void SetUp() override {
    const std::string xvfb = test_support::find_on_path("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not on PATH (scripts/setup installs it)";
    display_.emplace(xvfb);
    if (!display_->ready()) GTEST_SKIP() << "Xvfb did not report a display within 5 s";
  }
  // Filled only once Xvfb has been found, and kept until the fixture goes, so the display outlasts
  // the program run against it.
  std::optional<test_support::virtual_display> display_;
};

TEST_F(double_coins_window, the_video_panel_doubles_the_coins_of_the_success_panel) {
  const fs::path dir = fs::path(VX_TEST_BINARY_DIR) / "desktop_smoke";
  fs::create_directories(dir);
  const fs::path script = dir / "double_coins.txt", out = dir / "double_coins_out.txt",
                 log = dir / "double_coins_stderr.txt";
  // The desktop's video lasts 5 s: 300 frames of the console's 1/60 s.
  std::ofstream(script) << "level 1\nstep 2\ntap ok_button\nsend /ingame_gui game_won_called\nstep 150\n"
                        << "pref get total_coins\nget /ingame_gui:InGameGUI.total_coins\ntap double_coins_button\nstep "
                           "2\nget /host_ad_panel\n"
                        << "step 320\npref get total_coins\ntap /host_ad_panel/close_button\nstep 2\n"
                        << "pref get total_coins\n";
  // The script is complete on disk by now, because the temporary stream that wrote it closed at
  // the end of its statement. Answers and error output go to separate files, so that a stray
  // message cannot break the JSON parsing.
  const std::string command = "DISPLAY=" + display_->display() +
                              " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " + std::string(VX_VANTORIX_EXE) +
                              " --window --script " + script.string() + " --profile :memory: >" + out.string() + " 2>" +
                              log.string();
  const int status = std::system(command.c_str());
  const std::string errors = read_all(log);
  // Only a missing GL context counts as a reason to skip; any other non-zero status fails at the
  // assertion below.
  if (status != 0 && errors.find("OpenGL 3.3 core context") != std::string::npos)
    GTEST_SKIP() << "no GL 3.3 core context under Xvfb: " << errors;
  ASSERT_EQ(status, 0) << read_all(out) << errors;
  std::vector<nlohmann::json> answers;
  std::istringstream lines(read_all(out));
  for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
  // The script has fifteen commands and each answers with one line of JSON, so an answer's index
  // is its command's position counted from zero. Adding or removing a command shifts the indices
  // used below.
  ASSERT_EQ(answers.size(), 15u) << read_all(out);
  // Indices 5, 11 and 14 are the three "pref get total_coins" answers: after the win, after the
  // video and after closing the panel. Index 6 is the reward shown by the success panel.
  const int won = answers[5].at("value").get<int>();
  const int reward = answers[6].at("value").get<int>();
  EXPECT_EQ(answers[9].value("error", ""), "") << "no video panel on show: " << answers[9].dump();
  const int watched = answers[11].at("value").get<int>();
  const int closed = answers[14].at("value").get<int>();
  // With a reward of zero the next comparison would pass even if the video paid nothing.
  ASSERT_GT(reward, 0) << "the win paid nothing: " << read_all(out);
  EXPECT_EQ(watched - won, reward) << "the video pays the mission's reward again";
  // Closing the panel must not pay again: with 500 coins after the win and a reward of 200, both
  // later readings are 700.
  EXPECT_EQ(closed, watched);
}

}  // namespace
