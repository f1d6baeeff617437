// Application services: opening a URL in the platform's browser or store, quitting, which platform this
// is, and the screen orientation, sleep time-out and target frame rate the game asks for. Main thread only.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vx {

/// The platform the game runs on.
enum class platform_kind { desktop, android, ios };

/// Screen orientations the game can ask for.
enum class screen_orientation { portrait, portrait_upside_down, landscape_left, landscape_right, auto_rotation };

namespace application {

/// Sleep time-out: the screen never dims.
constexpr int never_sleep = -1;
/// Sleep time-out: whatever the device's settings say.
constexpr int system_setting = -2;

/// Opens `url` in the browser (or the store app for store links) when `url_refusal` accepts it, and
/// returns whether it was handed over. A refused URL is logged as an error with the reason. Headless,
/// nothing is started: the URL is logged as "open_url: <url>". Either way it joins `opened_urls()`.
bool open_url(std::string_view url);
/// Every URL accepted by open_url so far.
const std::vector<std::string>& opened_urls();
void clear_opened_urls();

/// Headless runs start no browser; true until the desktop player turns it off.
void set_headless(bool headless);
bool headless();
/// The program started with the URL as its one argument ("xdg-open", looked up on PATH, by default).
void set_browser_command(std::string command);
const std::string& browser_command();

/// Asks the app loop to stop after this frame.
void quit();
bool quit_requested();

/// The platform this build runs on, unless a test has posed as another.
platform_kind platform();
/// Lets a test play the game as it runs on another platform (until `reset`).
void pose_as_platform(platform_kind kind);
/// "desktop", "android" or "ios".
const char* platform_name();

/// The orientation the game asked for (landscape-left at start). The window does not rotate on a desktop.
screen_orientation orientation();
void set_orientation(screen_orientation o);
/// "portrait", "landscape_left" ...
const char* orientation_name(screen_orientation o);

/// Seconds of inactivity before the screen dims, or never_sleep / system_setting (the default).
int sleep_timeout();
void set_sleep_timeout(int seconds);

/// Frames per second the app loop aims for; -1 (the default) means the platform's own rate.
int target_frame_rate();
void set_target_frame_rate(int fps);

/// Back to the start-up state: headless, default browser, no quit request, no opened URLs, defaults above.
void reset();

}  // namespace application
}  // namespace vx
