// Writing the screenshot file: whole or not at all. A full disk, a missing directory or a file size limit
// is an error naming the path, and the file that was there before stays as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/render/backend_gl/screenshot.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class screenshot_file : public testing::Test {
 protected:
  screenshot_file() : dir(fs::temp_directory_path() / ("vx_shot_" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
    std::ofstream(dir / "shot.png") << "old picture";
  }
  ~screenshot_file() override { fs::remove_all(dir); }

  size_t files_in_dir() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }

  fs::path dir;
  const std::string picture = std::string(64 * 1024, 'p');
};

TEST_F(screenshot_file, replaces_the_old_file_whole_and_leaves_nothing_beside_it) {
  vx::write_whole_file((dir / "shot.png").string(), picture);
  EXPECT_EQ(read_file(dir / "shot.png"), picture);
  EXPECT_EQ(files_in_dir(), 1u);
}

TEST_F(screenshot_file, a_place_that_cannot_take_the_file_is_an_error_naming_it) {
  const char* places[] = {"/dev/full", "/dev/full/shot.png", "/nonexistent/dir/shot.png"};
  for (const std::string place : places) {
    SCOPED_TRACE(place);
    try {
      vx::write_whole_file(place, picture);
      ADD_FAILURE() << "reported as written";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("'" + place + "'"), std::string::npos) << e.what();
    }
  }
}

// A file size limit makes a real short write on an ordinary file system, as a full disk does.
TEST_F(screenshot_file, a_short_write_fails_and_keeps_the_old_file) {
  const std::string target = (dir / "shot.png").string();
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      vx::write_whole_file(target, picture);
    } catch (const std::runtime_error& e) {
      ::_exit(std::string(e.what()).find("File too large") != std::string::npos ? 0 : 2);
    }
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported as written, 2: the error does not say why";
  EXPECT_EQ(read_file(target), "old picture");
  EXPECT_EQ(files_in_dir(), 1u) << "the cut-short temporary file is left behind";
}

TEST_F(screenshot_file, a_png_is_what_lands_in_the_file) {
  const uint8_t rgb[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  vx::write_png((dir / "shot.png").string(), 2, 2, rgb);
  EXPECT_EQ(read_file(dir / "shot.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

}  // namespace
