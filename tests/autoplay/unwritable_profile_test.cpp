// A profile the player cannot write, or one another game has open, stops the game before play, with the
// reason where the player sees it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/player_prefs.h"

namespace {

struct run_result {
  int exit_code = -1;
  std::string err;
};

// Runs the executable as `uid` with a profile and the bot on level 1; root drops to `uid` first, so the
// file's mode binds as it does for a player.
run_result run_as(uid_t uid, const std::string& profile) {
  run_result r;
  int fds[2];
  if (::pipe(fds) != 0) return r;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(fds[1], STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::close(fds[0]);
    if (::geteuid() != uid && (::setgid(uid) != 0 || ::setuid(uid) != 0)) _exit(126);
    ::execl(VX_VANTORIX_EXE, VX_VANTORIX_EXE, "--headless", "--autoplay", "--level", "1", "--frames", "60", "--profile",
            profile.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(fds[1]);
  char chunk[512];
  for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) r.err.append(chunk, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(unwritable_profile, stops_the_game_with_exit_3_and_says_which_file_and_why_on_stderr) {
  namespace fs = std::filesystem;
  const uid_t player = ::geteuid() == 0 ? 65534 : ::geteuid();  // root writes whatever the mode says
  std::string dir = (fs::temp_directory_path() / "vantorix-profile-XXXXXX").string();
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/profile.db";
  vx::player_prefs::open(path)->set_int("coins", 7);
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  ASSERT_EQ(::chown(dir.c_str(), player, player), 0);
  ASSERT_EQ(::chown(path.c_str(), player, player), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

  const run_result r = run_as(player, path);
  EXPECT_EQ(r.exit_code, 3) << r.err;
  EXPECT_NE(r.err.find("vantorix: profile " + path + " cannot be written: the file is read-only"), std::string::npos)
      << r.err;
  EXPECT_EQ(vx::player_prefs::open(path)->get_int("coins"), 7);
  fs::remove_all(dir);
}

TEST(profile_in_use, a_second_game_on_the_same_profile_exits_3_saying_so) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "vantorix-profile-XXXXXX").string();
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string path = dir + "/profile.db";
  {
    auto running = vx::player_prefs::open(path);  // the first game
    const run_result r = run_as(::geteuid(), path);
    EXPECT_EQ(r.exit_code, 3) << r.err;
    EXPECT_NE(r.err.find("vantorix: the game is already running with this profile (" + path + ")"), std::string::npos)
        << r.err;
  }
  EXPECT_EQ(run_as(::geteuid(), path).exit_code, 0) << "the profile is free once the first game closed it";
  fs::remove_all(dir);
}

}  // namespace
