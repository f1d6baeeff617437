// Renders level 1 with the real player under a virtual X server and checks the picture looks like a
// mission: a sky on top, ground below and plenty of other things in between. Coarse looks, no golden image.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string find_on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    fs::path candidate = fs::path(dir) / program;
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// A virtual X server on display :99 for the length of one test.
class virtual_display {
 public:
  /// Starts Xvfb and waits up to 3 s for its socket; `ready()` says whether it came up.
  explicit virtual_display(const std::string& xvfb) {
    std::string display = ":99", screen = "0", size = "1280x720x24";
    char* argv[] = {const_cast<char*>(xvfb.c_str()), display.data(), const_cast<char*>("-screen"), screen.data(),
                    size.data(), const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
    if (posix_spawn(&pid_, xvfb.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = -1;
    for (int i = 0; i < 30 && pid_ > 0; ++i) {
      if (fs::exists("/tmp/.X11-unix/X99") && waitpid(pid_, nullptr, WNOHANG) == 0) {
        ready_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  ~virtual_display() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  virtual_display(const virtual_display&) = delete;
  virtual_display& operator=(const virtual_display&) = delete;
  bool ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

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

TEST(ScreenshotSmoke, LevelOneShowsSkyGroundAndScenery) {
  const std::string xvfb = find_on_path("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not on PATH (scripts/setup installs it); the screenshot smoke test needs it";
  virtual_display display(xvfb);
  if (!display.ready()) GTEST_SKIP() << "Xvfb did not start on display :99 within 3 s";

  const fs::path dir = fs::path(VX_TEST_BINARY_DIR) / "desktop_smoke";
  fs::create_directories(dir);
  const fs::path png = dir / "level1.png", log = dir / "stderr.txt", profile = dir / "profile.db";
  fs::remove(png);
  fs::remove(profile);
  // Under the sanitizer build, the GL drivers and D-Bus leave allocations at exit that are not ours (and
  // their stacks are unreadable once the driver is unloaded); our own code is leak-checked by every other suite.
  const std::string command = "DISPLAY=:99 LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " +
                              std::string(VX_VANTORIX_EXE) +
                              " --screenshot " + png.string() + " --frames 30 --level 1 --profile " +
                              profile.string() + " >/dev/null 2>" + log.string();
  const int status = std::system(command.c_str());
  const std::string errors = read_file(log);
  const bool no_gl = errors.find("OpenGL 3.3 core context") != std::string::npos ||
                     errors.find("cannot open a window") != std::string::npos;
  if (status != 0 && no_gl)
    GTEST_SKIP() << "no GL 3.3 core context under Xvfb (is Mesa's llvmpipe installed?): " << errors;
  ASSERT_EQ(status, 0) << errors;

  image shot;
  int channels = 0;
  unsigned char* data = stbi_load(png.c_str(), &shot.width, &shot.height, &channels, 3);
  ASSERT_NE(data, nullptr) << "cannot read " << png;
  shot.rgb.assign(data, data + static_cast<size_t>(shot.width) * shot.height * 3);
  stbi_image_free(data);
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
}

}  // namespace
