// Renders level 1 with the real player under a virtual X server and checks the picture looks like a
// mission: a sky on top, ground below and plenty of other things in between, a soldier standing out from
// what is around him where the player says he stands, and a button of the HUD in its own colour. Coarse
// looks, no golden image: the figures and the renderer keep changing.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/virtual_display.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;
using test_support::find_on_path;
using test_support::virtual_display;

struct image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  /// The pixel's colour cut to 8 levels a channel, so shading noise lands in one bucket.
  int bucket(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return (p[0] >> 5) << 6 | (p[1] >> 5) << 3 | (p[2] >> 5);
  }
  /// How many pixels of rows [from, to) fall in each bucket.
  std::map<int, int> histogram(int from, int to) const {
    std::map<int, int> counts;
    for (int y = from; y < to; ++y)
      for (int x = 0; x < width; ++x) ++counts[bucket(x, y)];
    return counts;
  }
};

/// A rectangle of the image, [left, top) to [right, bottom), in pixels from its top left.
struct box {
  int left = 0, top = 0, right = 0, bottom = 0;
  static box from_json(const nlohmann::json& r) { return {r.at(0), r.at(1), r.at(2), r.at(3)}; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Share of the box's pixels whose colour bucket is not the commonest one of a ring as wide as the box
// around it: a figure drawn there scores well above the bare ground or sky it stands on.
double share_unlike_surroundings(const image& shot, const box& b) {
  std::map<int, int> ring;
  for (int y = std::max(b.top - b.height(), 0); y < std::min(b.bottom + b.height(), shot.height); ++y)
    for (int x = std::max(b.left - b.width(), 0); x < std::min(b.right + b.width(), shot.width); ++x)
      if (!b.contains(x, y)) ++ring[shot.bucket(x, y)];
  int surroundings = -1, most = 0;
  for (auto [bucket, n] : ring)
    if (n > most) std::tie(surroundings, most) = std::tie(bucket, n);
  int unlike = 0, all = 0;
  for (int y = std::max(b.top, 0); y < std::min(b.bottom, shot.height); ++y)
    for (int x = std::max(b.left, 0); x < std::min(b.right, shot.width); ++x, ++all)
      unlike += shot.bucket(x, y) != surroundings;
  return all ? static_cast<double>(unlike) / all : 0;
}

// Share of a strip just inside the box's left edge (clear of a centred label) drawn in `hex` ("#rrggbb..").
double share_in_colour(const image& shot, const box& b, const std::string& hex) {
  const int want[3] = {std::stoi(hex.substr(1, 2), nullptr, 16), std::stoi(hex.substr(3, 2), nullptr, 16),
                       std::stoi(hex.substr(5, 2), nullptr, 16)};
  int near = 0, all = 0;
  for (int y = b.top + b.height() / 5; y < b.bottom - b.height() / 5; ++y)
    for (int x = b.left + b.width() / 20; x < b.left + b.width() / 5; ++x, ++all) {
      const unsigned char* p = &shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3];
      bool close = true;
      for (int c = 0; c < 3; ++c) close = close && std::abs(p[c] - want[c]) <= 12;
      near += close;
    }
  return all ? static_cast<double>(near) / all : 0;
}

std::pair<int, int> most_common(const std::map<int, int>& counts) {
  std::pair<int, int> best{-1, 0};
  for (auto [b, n] : counts)
    if (n > best.second) best = {b, n};
  return best;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test runs the player on its own virtual display, or is skipped when none can start.
class ScreenshotSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string xvfb = find_on_path("Xvfb");
    if (xvfb.empty())
      GTEST_SKIP() << "Xvfb is not on PATH (scripts/setup installs it); the desktop smoke tests need it";
    display_.emplace(xvfb);
    if (!display_->ready()) GTEST_SKIP() << "Xvfb did not report a display within 5 s";
    display = display_->display();
  }
  void TearDown() override { display_.reset(); }
  /// The virtual display's DISPLAY value.
  std::string display;

 private:
  std::optional<virtual_display> display_;
};

// One `vantorix --screenshot` run under the virtual display: the picture and the JSON line it printed.
struct screenshot_run {
  image shot;
  nlohmann::json report;
  std::string skip_reason;
};

screenshot_run take_screenshot(const std::string& display, const std::string& name, const std::string& arguments,
                               const std::string& environment = "") {
  const fs::path dir = fs::path(VX_TEST_BINARY_DIR) / "desktop_smoke";
  fs::create_directories(dir);
  const fs::path png = dir / (name + ".png"), log = dir / (name + "_stderr.txt"), out = dir / (name + ".txt");
  fs::remove(png);
  // Under the sanitizer build, the GL drivers and D-Bus leave allocations at exit that are not ours (and
  // their stacks are unreadable once the driver is unloaded); our own code is leak-checked by every other suite.
  const std::string command = "DISPLAY=" + display + " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " +
                              environment + " " + std::string(VX_VANTORIX_EXE) + " --screenshot " + png.string() + " " +
                              arguments + " --profile :memory: >" + out.string() + " 2>" + log.string();
  const int status = std::system(command.c_str());
  const std::string errors = read_file(log);
  screenshot_run run;
  const bool no_gl = errors.find("OpenGL 3.3 core context") != std::string::npos ||
                     errors.find("OpenGL ES 3.0 context") != std::string::npos ||
                     errors.find("cannot open a window") != std::string::npos;
  if (status != 0 && no_gl) {
    run.skip_reason = "no GL 3.3 core or GL ES 3.0 context under Xvfb (is Mesa's llvmpipe installed?): " + errors;
    return run;
  }
  EXPECT_EQ(status, 0) << errors;
  int channels = 0;
  unsigned char* data = stbi_load(png.c_str(), &run.shot.width, &run.shot.height, &channels, 3);
  EXPECT_NE(data, nullptr) << "cannot read " << png;
  if (!data) return run;
  run.shot.rgb.assign(data, data + static_cast<size_t>(run.shot.width) * run.shot.height * 3);
  stbi_image_free(data);
  run.report = nlohmann::json::parse(read_file(out), nullptr, false);
  return run;
}

TEST_F(ScreenshotSmoke, LevelOneShowsSkyGroundAndScenery) {
  screenshot_run run = take_screenshot(display, "level1", "--frames 30 --level 1");
  if (!run.skip_reason.empty()) GTEST_SKIP() << run.skip_reason;
  const image& shot = run.shot;
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);

  const int band = shot.height / 10;
  const auto top = shot.histogram(0, band);
  const auto [sky, sky_pixels] = most_common(top);
  EXPECT_GT(sky_pixels, shot.width * band * 9 / 10) << "the top rows should be mostly one sky colour";
  EXPECT_NE(sky, 0) << "the sky is black: nothing was drawn";

  const auto bottom = shot.histogram(shot.height - band, shot.height);
  const int sky_in_bottom = bottom.count(sky) ? bottom.at(sky) : 0;
  EXPECT_LT(sky_in_bottom, shot.width * band / 10) << "the bottom rows should show ground, not sky";

  int distinct = 0;
  for (auto [b, n] : shot.histogram(0, shot.height)) distinct += n > shot.width * shot.height / 1000;
  EXPECT_GT(distinct, 6) << "too few colours for a lit town with soldiers in it";

  // The player reports where the soldiers in sight and the buttons on show landed in the picture.
  const nlohmann::json& report = run.report;
  const nlohmann::json& soldiers = report.at("soldiers");
  ASSERT_FALSE(soldiers.empty()) << "level 1 opens with soldiers in sight: " << report.dump();
  double best = 0;
  for (const nlohmann::json& s : soldiers)
    best = std::max(best, share_unlike_surroundings(shot, box::from_json(s.at("rect"))));
  EXPECT_GT(best, 0.25) << "no reported soldier stands out from the ground and sky around him: " << soldiers.dump();

  // A plain opaque button ("#rrggbbff" and no sprite) shows its colour as it stands.
  const nlohmann::json* plain = nullptr;
  for (const nlohmann::json& b : report.at("buttons")) {
    const std::string colour = b.value("color", "");
    if (b.value("sprite", "x").empty() && colour.size() == 9 && colour.substr(7) == "ff") plain = &b;
  }
  ASSERT_NE(plain, nullptr) << "the objective panel's OK button should be on show: " << report.dump();
  EXPECT_GT(share_in_colour(shot, box::from_json(plain->at("rect")), plain->at("color")), 0.8)
      << "the UI is not drawn over the scene: " << plain->dump();
}

// Looking through the raised scope: the overlay's black surround at the sides, and the scope camera's
// own picture of the town inside the circle rather than a black or empty view.
TEST_F(ScreenshotSmoke, TheRaisedScopeShowsTheScopeCameraInsideTheOverlay) {
  screenshot_run run = take_screenshot(display, "scope", "--frames 240 --level 1 --seed 1 --autoplay");
  if (!run.skip_reason.empty()) GTEST_SKIP() << run.skip_reason;
  const image& shot = run.shot;
  ASSERT_EQ(shot.width, 1280);
  auto dark_share = [&](int left, int top, int right, int bottom) {
    int dark = 0, all = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x, ++all) {
        const unsigned char* p = &shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3];
        dark += p[0] < 24 && p[1] < 24 && p[2] < 24;
      }
    return static_cast<double>(dark) / all;
  };
  EXPECT_GT(dark_share(20, 300, 120, 420), 0.95) << "no scope surround at the left: is the bot zoomed at frame 240?";
  // Inside the circle, away from the reticle lines through the centre.
  EXPECT_LT(dark_share(680, 400, 840, 560), 0.2) << "the scope shows no picture: its camera was not drawn";
  int distinct = 0;
  for (auto [b, n] : shot.histogram(180, 540)) distinct += n > 500;
  EXPECT_GT(distinct, 3) << "the scope picture is flat: nothing of the town in it";
}

// The same frames drawn on a GL ES 3.0 context (as a phone has) and on desktop GL 3.3 core make the same
// picture, up to the rounding of two shader compilers: the town, and the scope's camera picture under
// the reticle.
TEST_F(ScreenshotSmoke, AGlEsContextDrawsThePictureDesktopGlDraws) {
  struct view {
    const char* name;
    const char* arguments;
  } const views[] = {{"town", "--frames 30 --level 1"}, {"scope", "--frames 240 --level 1 --seed 1 --autoplay"}};
  for (const view& v : views) {
    SCOPED_TRACE(v.name);
    const std::string name = v.name;
    screenshot_run core = take_screenshot(display, name + "_core", v.arguments, "VANTORIX_GL=core");
    if (!core.skip_reason.empty()) GTEST_SKIP() << core.skip_reason;
    screenshot_run es = take_screenshot(display, name + "_es", v.arguments, "VANTORIX_GL=es");
    if (!es.skip_reason.empty()) GTEST_SKIP() << es.skip_reason;
    ASSERT_EQ(es.shot.width, core.shot.width);
    ASSERT_EQ(es.shot.height, core.shot.height);
    ASSERT_FALSE(core.shot.rgb.empty());
    size_t differing = 0;
    for (size_t p = 0; p < core.shot.rgb.size(); p += 3) {
      int most = 0;
      for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(core.shot.rgb[p + c] - es.shot.rgb[p + c]));
      differing += most > 16;
    }
    EXPECT_LT(differing, core.shot.rgb.size() / 3 / 200) << "more than 0.5% of the pixels differ by over 16 levels";
    EXPECT_EQ(es.report.at("soldiers"), core.report.at("soldiers"));
  }
}

// The bot at the controls of a shown window plays exactly the game it plays headless: drawing and
// pumping window events each frame must not change what it does.
TEST_F(ScreenshotSmoke, TheBotInAWindowPlaysTheSameGameAsHeadless) {
  const fs::path dir = fs::path(VX_TEST_BINARY_DIR) / "desktop_bot";
  fs::create_directories(dir);
  auto play = [&](const std::string& where, const std::string& display) {
    const fs::path out = dir / (where + ".txt"), log = dir / (where + "_stderr.txt");
    const std::string command = display + " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " +
                                std::string(VX_VANTORIX_EXE) + (display.empty() ? " --headless" : "") +
                                " --autoplay --level 1 --seed 3 --frames 900 --profile :memory: >" + out.string() +
                                " 2>" + log.string();
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << read_file(log);
    return read_file(out);
  };
  const std::string windowed = play("windowed", "DISPLAY=" + display);
  const std::string headless = play("headless", "");
  ASSERT_FALSE(windowed.empty());
  EXPECT_EQ(read_file(dir / "windowed_stderr.txt").find("plays headless"), std::string::npos)
      << "the window did not open, so nothing was compared";
  EXPECT_EQ(nlohmann::json::parse(windowed), nlohmann::json::parse(headless));
  EXPECT_GT(nlohmann::json::parse(windowed).at("kills").get<int>(), 0) << "the bot should have shot by frame 900";
}

// The first plain opaque button on show whose path holds `part`, or null.
const nlohmann::json* plain_button(const nlohmann::json& report, const std::string& part) {
  for (const nlohmann::json& b : report.at("buttons")) {
    const std::string colour = b.value("color", "");
    if (b.at("name").get<std::string>().find(part) != std::string::npos && b.value("sprite", "x").empty() &&
        colour.size() == 9 && colour.substr(7) == "ff")
      return &b;
  }
  return nullptr;
}

// The bot's won mission ends on the success panel, drawn over the scene with its buttons in their colours;
// during play the HUD's item buttons stand over the scope's surround.
TEST_F(ScreenshotSmoke, AWonMissionShowsTheSuccessPanelAndPlayShowsTheHud) {
  screenshot_run won = take_screenshot(display, "won", "--frames 3000 --level 1 --seed 1 --autoplay");
  if (!won.skip_reason.empty()) GTEST_SKIP() << won.skip_reason;
  const nlohmann::json* next = plain_button(won.report, "level_success_panel/next_button");
  ASSERT_NE(next, nullptr) << "no Next on show after the win: " << won.report.dump();
  EXPECT_GT(share_in_colour(won.shot, box::from_json(next->at("rect")), next->at("color")), 0.8) << next->dump();
  EXPECT_EQ(plain_button(won.report, "level_fail_panel"), nullptr) << "both result panels are up";

  screenshot_run playing = take_screenshot(display, "hud", "--frames 240 --level 1 --seed 1 --autoplay");
  for (const char* item : {"hud_info/air_strike_button", "hud_info/medic_kit_button"}) {
    const nlohmann::json* found = nullptr;
    for (const nlohmann::json& b : playing.report.at("buttons"))
      if (b.at("name") == item) found = &b;
    ASSERT_NE(found, nullptr) << item << " is not on show: " << playing.report.dump();
    const box at = box::from_json(found->at("rect"));
    int lit = 0;
    for (int y = at.top; y < at.bottom; ++y)
      for (int x = at.left; x < at.right; ++x) {
        const unsigned char* p = &playing.shot.rgb[(static_cast<size_t>(y) * playing.shot.width + x) * 3];
        lit += p[0] > 60;
      }
    EXPECT_GT(lit, at.width() * at.height() / 2) << item << " is not drawn over the scope's black surround";
  }
}

// A lost mission, driven by a console script in a window, shows the failure panel and its buttons.
TEST_F(ScreenshotSmoke, ALostMissionShowsTheFailurePanel) {
  const fs::path dir = fs::path(VX_TEST_BINARY_DIR) / "desktop_smoke";
  fs::create_directories(dir);
  const fs::path png = dir / "lost.png", script = dir / "lost.txt", out = dir / "lost_out.txt",
                 log = dir / "lost_stderr.txt";
  const std::string restart = "/mission_result/level_fail_panel/restart_button";
  std::ofstream(script) << "level 1\nstep 2\ntap ok_button\nsend /ingame_gui game_lost_called\nstep 90\n"
                        << "screenshot " << png.string() << "\nbuttons\nget " << restart << ":ui_image.color\n";
  const std::string command = "DISPLAY=" + display + " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " +
                              std::string(VX_VANTORIX_EXE) + " --window --script " + script.string() +
                              " --profile :memory: >" + out.string() + " 2>" + log.string();
  const int status = std::system(command.c_str());
  const std::string errors = read_file(log);
  if (status != 0 && errors.find("OpenGL 3.3 core context") != std::string::npos)
    GTEST_SKIP() << "no GL 3.3 core context under Xvfb: " << errors;
  ASSERT_EQ(status, 0) << read_file(out) << errors;
  std::vector<nlohmann::json> answers;
  std::istringstream lines(read_file(out));
  for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(answers.size(), 8u) << read_file(out);
  const nlohmann::json* button = nullptr;
  for (const nlohmann::json& b : answers[6].at("buttons"))
    if (b.at("path") == restart) button = &b;
  ASSERT_NE(button, nullptr) << "no Restart on the failure panel: " << answers[6].dump();

  int width = 0, height = 0, channels = 0;
  unsigned char* data = stbi_load(png.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(data, nullptr) << "cannot read " << png;
  image shot{width, height, std::vector<unsigned char>(data, data + static_cast<size_t>(width) * height * 3)};
  stbi_image_free(data);
  // The console speaks in screen pixels from the bottom left; the picture counts rows from the top.
  const nlohmann::json& r = button->at("rect");
  const box at{r.at(0).get<int>(), height - r.at(3).get<int>(), r.at(2).get<int>(), height - r.at(1).get<int>()};
  const nlohmann::json& colour = answers[7].at("value");  // [r, g, b, a] from 0 to 1
  char hex[8];
  auto byte = [&](int i) { return static_cast<unsigned>(std::lround(colour.at(i).get<double>() * 255)); };
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", byte(0), byte(1), byte(2));
  EXPECT_GT(share_in_colour(shot, at, hex), 0.8) << button->dump() << " in " << hex;
}

// A screenshot the disk cannot take fails the run with a message, and no line claims it was saved.
TEST_F(ScreenshotSmoke, AFullDiskFailsTheRunAndSaysSo) {
  const fs::path dir = fs::path(VX_TEST_BINARY_DIR) / "desktop_smoke";
  fs::create_directories(dir);
  const fs::path log = dir / "full_stderr.txt", out = dir / "full.txt";
  const std::string command = "DISPLAY=" + display + " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " +
                              std::string(VX_VANTORIX_EXE) + " --screenshot /dev/full --frames 1 --level 1" +
                              " --profile :memory: >" + out.string() + " 2>" + log.string();
  const int status = std::system(command.c_str());
  const std::string errors = read_file(log);
  if (errors.find("OpenGL 3.3 core context") != std::string::npos ||
      errors.find("cannot open a window") != std::string::npos)
    GTEST_SKIP() << "no GL 3.3 core context under Xvfb: " << errors;
  EXPECT_NE(status, 0);
  EXPECT_NE(errors.find("cannot write the screenshot '/dev/full'"), std::string::npos) << errors;
  EXPECT_EQ(read_file(out), "") << "a line reports the screenshot saved";
}

}  // namespace

// The front end in a window, driven by a console script: the main menu over its turning map, the weapon
// panel and the store each show with their buttons drawn in their own colours.
TEST_F(ScreenshotSmoke, TheMainMenuTheWeaponPanelAndTheStoreShow) {
  const fs::path dir = fs::path(VX_TEST_BINARY_DIR) / "desktop_smoke";
  fs::create_directories(dir);
  const fs::path script = dir / "menu.txt", out = dir / "menu_out.txt", log = dir / "menu_stderr.txt";
  struct view {
    const char* name;
    const char* button;  // drawn in green on that view
  };
  const view views[] = {{"menu_main", "/menu/main_menu_panel/play_button"},
                        {"menu_weapon", "/menu/Weapon_Selection/guns/gun_1/unlocked/zoom/upgrade_button"},
                        {"menu_store", "/menu/store_panel/play_button"}};
  const char* ways[] = {"", "tap /menu/main_menu_panel/play_button\ntap /menu/level_selection_panel/level_1/open\n",
                        "tap /menu/Weapon_Selection/next_button\n"};
  {
    std::ofstream s(script);
    s << "scene main_menu\nstep 5\n";
    for (size_t i = 0; i < std::size(views); ++i)
      s << ways[i] << "step 2\nscreenshot " << (dir / (std::string(views[i].name) + ".png")).string() << "\nbuttons\n";
  }
  const std::string command = "DISPLAY=" + display + " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " +
                              std::string(VX_VANTORIX_EXE) + " --window --script " + script.string() +
                              " --profile :memory: >" + out.string() + " 2>" + log.string();
  const int status = std::system(command.c_str());
  const std::string errors = read_file(log);
  if (status != 0 && errors.find("OpenGL 3.3 core context") != std::string::npos)
    GTEST_SKIP() << "no GL 3.3 core context under Xvfb: " << errors;
  ASSERT_EQ(status, 0) << read_file(out) << errors;
  std::vector<nlohmann::json> answers;
  std::istringstream lines(read_file(out));
  for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
  std::vector<const nlohmann::json*> button_lists;
  for (const nlohmann::json& a : answers)
    if (a.contains("buttons")) button_lists.push_back(&a);
  ASSERT_EQ(button_lists.size(), std::size(views)) << read_file(out);

  for (size_t i = 0; i < std::size(views); ++i) {
    const nlohmann::json* button = nullptr;
    for (const nlohmann::json& b : button_lists[i]->at("buttons"))
      if (b.at("path") == views[i].button) button = &b;
    ASSERT_NE(button, nullptr) << views[i].button << " not on show: " << button_lists[i]->dump();
    const fs::path png = dir / (std::string(views[i].name) + ".png");
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(data, nullptr) << "cannot read " << png;
    image shot{width, height, std::vector<unsigned char>(data, data + static_cast<size_t>(width) * height * 3)};
    stbi_image_free(data);
    const nlohmann::json& r = button->at("rect");
    const box at{r.at(0).get<int>(), height - r.at(3).get<int>(), r.at(2).get<int>(), height - r.at(1).get<int>()};
    EXPECT_GT(share_in_colour(shot, at, "#2c9c40"), 0.8) << views[i].name << ": " << button->dump();
    if (i == 0) {
      // Above the header and beside the title the map's sky shows: not one flat colour of the UI.
      const auto [top, count] = most_common(shot.histogram(0, height / 3));
      EXPECT_LT(count, width * (height / 3)) << "the upper third is one flat colour";
      EXPECT_GT(shot.histogram(height / 3, height).size(), 20u) << "the map below the sky has many colours";
    }
  }
}

// A window given neither a level nor a scene opens the main menu.
TEST_F(ScreenshotSmoke, AWindowWithoutAStartOpensTheMainMenu) {
  screenshot_run run = take_screenshot(display, "default_start", "--frames 5");
  if (!run.skip_reason.empty()) GTEST_SKIP() << run.skip_reason;
  ASSERT_TRUE(run.report.contains("buttons")) << run.report.dump();
  const nlohmann::json* play = nullptr;
  for (const nlohmann::json& b : run.report["buttons"])
    if (b.at("name") == "menu/main_menu_panel/play_button") play = &b;
  ASSERT_NE(play, nullptr) << run.report.dump();
  EXPECT_GT(share_in_colour(run.shot, box::from_json(play->at("rect")), play->at("color")), 0.8) << play->dump();
}
