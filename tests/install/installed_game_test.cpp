// The game as `cmake --install` lays it out under a fresh prefix, run from a folder that holds no content:
// it must find its own content beside its executable, and --content must take another folder or refuse a
// bad one by name before anything loads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/run_command.h"
#include "tests/support/virtual_display.h"

namespace {

namespace fs = std::filesystem;
using test_support::run_command;

std::string in_quotes(const fs::path& p) { return "'" + p.string() + "'"; }

class installed_game : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantorix-install-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    prefix_ = scratch_ / "prefix";
    elsewhere_ = scratch_ / "elsewhere";
    fs::create_directories(elsewhere_);
    auto installed = run_command(std::string(VX_CMAKE_COMMAND) + " --install " + in_quotes(VX_BUILD_DIR) +
                                 " --prefix " + in_quotes(prefix_) + " 2>&1");
    ASSERT_EQ(installed.exit_code, 0) << "cmake --install failed:\n" << installed.out;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(scratch_ / "locked", fs::perms::owner_all, ignored);
    fs::remove_all(scratch_, ignored);
  }

  fs::path exe() const { return prefix_ / "bin" / "vantorix"; }
  fs::path content() const { return prefix_ / "share" / "vantorix" / "content"; }

  // The installed game run from `elsewhere_`, a level stepped headless; standard error joins the output
  // when `with_errors`.
  test_support::command_result play(const std::string& extra, bool with_errors = false) const {
    return run_command("cd " + in_quotes(elsewhere_) + " && " + in_quotes(exe()) +
                       " --headless --level 1 --frames 60 --profile :memory: " + extra +
                       (with_errors ? " 2>&1" : " 2>/dev/null"));
  }

  static void expect_level_summary(const test_support::command_result& run) {
    ASSERT_EQ(run.exit_code, 0) << run.out;
    const auto summary = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(summary.is_discarded()) << "not one JSON line: " << run.out;
    EXPECT_EQ(summary["frames"], 60);
    EXPECT_EQ(summary["errors"], 0);
    EXPECT_EQ(summary["mission"]["level"], 1);
  }

  fs::path scratch_, prefix_, elsewhere_;
};

TEST_F(installed_game, plays_a_level_from_another_directory_with_its_desktop_entry_and_icon_beside_it) {
  expect_level_summary(play(""));

  std::ifstream entry(prefix_ / "share" / "applications" / "vantorix.desktop");
  const std::string text((std::istreambuf_iterator<char>(entry)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\nExec=vantorix\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nIcon=vantorix\n"), std::string::npos) << text;
  // The icon theme finds the icon by the folder's size, so the PNG must really be 256 pixels square.
  std::ifstream icon(prefix_ / "share" / "icons" / "hicolor" / "256x256" / "apps" / "vantorix.png", std::ios::binary);
  unsigned char header[24] = {};
  ASSERT_TRUE(icon.read(reinterpret_cast<char*>(header), sizeof header)) << "no icon installed";
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 12, 4), "IHDR");
  EXPECT_EQ((header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19]), 256);
  EXPECT_EQ((header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23]), 256);
  // What only the generators read stays in the source tree.
  EXPECT_FALSE(fs::exists(content() / "levels" / "levels.tsv"));
}

// Headless runs read no textures and no fonts; a window does, so a file left out of the install shows up
// only here, as a warning.
TEST_F(installed_game, draws_a_level_in_a_window_with_every_texture_and_font_it_asks_for) {
  const std::string xvfb = test_support::find_on_path("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not on PATH (scripts/setup installs it)";
  test_support::virtual_display display(xvfb);
  if (!display.ready()) GTEST_SKIP() << "Xvfb did not report a display within 5 s";
  const fs::path png = scratch_ / "level1.png", errors = scratch_ / "stderr.txt";
  const auto run =
      run_command("cd " + in_quotes(elsewhere_) + " && DISPLAY=" + display.display() +
                  " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " + in_quotes(exe()) + " --screenshot " +
                  in_quotes(png) + " --frames 30 --level 1 --profile :memory: 2>" + in_quotes(errors));
  std::ifstream log(errors);
  std::string complaints, all;
  for (std::string line; std::getline(log, line);) {
    all += line + "\n";
    const bool complaint = line.find("[warning]") != std::string::npos || line.find("[error]") != std::string::npos;
    // a machine without sound is no fault of the install
    if (complaint && line.find("no audio device could be opened") == std::string::npos) complaints += line + "\n";
  }
  if (run.exit_code != 0 && (all.find("OpenGL 3.3 core context") != std::string::npos ||
                             all.find("cannot open a window") != std::string::npos))
    GTEST_SKIP() << "no GL 3.3 core context under Xvfb: " << all;
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_EQ(complaints, "");
  const auto report = nlohmann::json::parse(run.out, nullptr, false);
  ASSERT_FALSE(report.is_discarded()) << run.out;
  EXPECT_FALSE(report["soldiers"].empty()) << run.out;
  EXPECT_TRUE(fs::exists(png));
}

TEST_F(installed_game, content_moved_away_is_missed_by_name_and_found_again_through_the_option) {
  const fs::path moved = elsewhere_ / "moved_content";
  fs::rename(content(), moved);
  const auto missed = play("", true);
  EXPECT_EQ(missed.exit_code, 2) << missed.out;
  EXPECT_NE(missed.out.find(content().string()), std::string::npos) << missed.out;
  EXPECT_NE(missed.out.find("--content"), std::string::npos) << missed.out;

  expect_level_summary(play("--content " + in_quotes(moved)));
  // A relative folder is taken from the working directory, as a user typing it means.
  expect_level_summary(play("--content moved_content"));
}

TEST_F(installed_game, a_content_option_that_is_no_readable_directory_is_refused_before_anything_loads) {
  fs::create_directories(scratch_ / "locked");
  fs::permissions(scratch_ / "locked", fs::perms::none);
  std::ofstream(scratch_ / "a_file") << "{}";
  struct refusal {
    std::string dir;
    std::string said;        // the option's complaint, which names the folder
    bool needs_permissions;  // root reads a folder whatever its mode says
  };
  const std::string base = scratch_.string();
  const refusal cases[] = {
      {base + "/no_such_folder", base + "/no_such_folder: there is no such directory", false},
      {base + "/a_file", base + "/a_file: it is not a directory", false},
      {base + "/locked", base + "/locked: it cannot be read", true},
      {"", "--content takes the directory", false},
  };
  for (const refusal& c : cases) {
    if (c.needs_permissions && ::geteuid() == 0) continue;
    const auto run = play("--content " + in_quotes(fs::path(c.dir)), true);
    EXPECT_EQ(run.exit_code, 2) << c.dir << ": " << run.out;
    EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
  }
  // A readable folder without the game's content fails on the first file it needs, named.
  fs::create_directories(scratch_ / "empty");
  const auto empty = play("--content " + in_quotes(scratch_ / "empty"), true);
  EXPECT_NE(empty.exit_code, 0);
  EXPECT_NE(empty.out.find("scenes/build.json"), std::string::npos) << empty.out;
}

}  // namespace
