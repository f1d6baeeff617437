// Application state and the browser launch, which goes through posix_spawnp with an argument vector so
// that no shell ever sees a URL.
#include "engine/platform/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <optional>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/url_check.h"

// POSIX leaves this declaration to the program. Passing it to posix_spawnp gives the browser the
// game's own environment variables.
extern char** environ;

namespace vx {
namespace {

constexpr const char* default_browser = "xdg-open";

struct app_state {
  bool headless = true;
  std::string browser = default_browser;
  std::vector<std::string> opened;
  bool quit = false;
  screen_orientation orientation = screen_orientation::landscape_left;
  int sleep_timeout = application::system_setting;
  int target_frame_rate = -1;
  std::optional<platform_kind> posed_platform;
};

// Built on first use, so a call from another file's static initialiser also finds it ready. The
// fields themselves have no lock.
app_state& state() {
  static app_state s;
  return s;
}

// Starts the browser detached from the game; a reaper thread collects it so no zombie stays behind.
bool launch_browser(const std::string& command, const std::string& url) {
  // argv wants writable char pointers, so both strings are copied into locals. The URL is one
  // argument whatever characters it holds, and the null pointer ends the list.
  std::string program = command;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // The browser has no business with the game's profile database or sockets.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno, so 0 means started and any
  // other value goes straight to strerror.
  const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) {
    log_warning("open_url: could not start " + command + ": " + std::strerror(failed));
    return false;
  }
  // waitpid blocks until the browser process ends, so it waits on its own thread. The pid is
  // captured by value because this function returns long before that, and detach() is needed
  // because destroying a joinable std::thread ends the program.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace

bool application::open_url(std::string_view url) {
  if (const std::string why = url_refusal(url); !why.empty()) {
    log_error("open_url refused \"" + printable_url(url) + "\": " + why);
    return false;
  }
  app_state& s = state();
  // Recorded before the launch is tried, so an accepted URL stays in the list even when the
  // browser fails to start and the call returns false.
  s.opened.emplace_back(url);
  if (s.headless) {
    log_info("open_url: " + std::string(url));
    return true;
  }
  return launch_browser(s.browser, std::string(url));
}

const std::vector<std::string>& application::opened_urls() { return state().opened; }
void application::clear_opened_urls() { state().opened.clear(); }

void application::set_headless(bool headless) { state().headless = headless; }
bool application::headless() { return state().headless; }

void application::set_browser_command(std::string command) {
  // An empty command means the default browser, so the stored name is never empty.
  state().browser = command.empty() ? default_browser : std::move(command);
}
const std::string& application::browser_command() { return state().browser; }

void application::quit() { state().quit = true; }
bool application::quit_requested() { return state().quit; }

platform_kind application::platform() {
  // The posed platform wins over the compile-time one; platform_name() goes through here too, so
  // it follows the pose.
  if (state().posed_platform) return *state().posed_platform;
#ifdef __ANDROID__
  return platform_kind::android;
#else
  return platform_kind::desktop;
#endif
}

void application::pose_as_platform(platform_kind kind) { state().posed_platform = kind; }

const char* application::platform_name() {
  switch (platform()) {
    case platform_kind::desktop: return "desktop";
    case platform_kind::android: return "android";
    case platform_kind::ios: return "ios";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "unknown";
}

screen_orientation application::orientation() { return state().orientation; }
void application::set_orientation(screen_orientation o) { state().orientation = o; }

const char* application::orientation_name(screen_orientation o) {
  switch (o) {
    case screen_orientation::portrait: return "portrait";
    case screen_orientation::portrait_upside_down: return "portrait_upside_down";
    case screen_orientation::landscape_left: return "landscape_left";
    case screen_orientation::landscape_right: return "landscape_right";
    case screen_orientation::auto_rotation: return "auto_rotation";
  }
  return "unknown";
}

int application::sleep_timeout() { return state().sleep_timeout; }
void application::set_sleep_timeout(int seconds) { state().sleep_timeout = seconds; }

int application::target_frame_rate() { return state().target_frame_rate; }
void application::set_target_frame_rate(int fps) { state().target_frame_rate = fps; }

// Assigning a fresh app_state brings back every initialiser in the struct, so a setting added
// there with a default is reset without a change here.
void application::reset() { state() = app_state{}; }

}  // namespace vx
