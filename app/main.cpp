// vantorix: the game's executable: the desktop player in a window, or headless runs and the bot.
#include <cstdio>

#include "app/autoplay.h"
#include "app/console.h"
#include "app/content_dir.h"
#include "app/desktop.h"
#include "app/headless.h"
#include "app/input_tape.h"
#include "app/options.h"
#include "engine/content/asset_db.h"
#include "engine/platform/player_prefs.h"

namespace {

// The player's progress lives in this database; a file we cannot use stops the game rather than risk it.
bool open_profile(const app::options& opts) {
  try {
    std::string path = opts.profile ? *opts.profile : vx::player_prefs::default_path();
    vx::player_prefs::install(vx::player_prefs::open(path));
    return true;
  } catch (const vx::prefs_error& e) {
    std::fprintf(stderr, "vantorix: %s\n", e.what());
    return false;
  }
}

// Every asset is read below this directory, so it is settled before anything loads.
bool choose_content(const app::options& opts) {
  std::string error;
  auto dir = app::find_content_dir(opts.content, error);
  if (!dir) {
    std::fprintf(stderr, "vantorix: %s\n", error.c_str());
    return false;
  }
  vx::asset_db::set_default_root(*dir);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto opts = app::parse_options(argc, argv, error);
  if (!opts) {
    std::fprintf(stderr, "vantorix: %s\n", error.c_str());
    return 2;
  }
  if (opts->help) {
    std::fputs(app::usage_text(), stdout);
    return 0;
  }
  if (opts->has_window) return app::window_available() ? 0 : 1;
  if (!choose_content(*opts)) return 2;
  if (int status = app::prepare_input_tape(*opts)) return status;
  if (!open_profile(*opts)) return 3;
  // A record that could not be written or a replay that ended elsewhere fails a run that went well.
  auto with_tape = [](int status) { return status != 0 ? status : app::input_tape_status(); };
  if (opts->script) return with_tape(opts->window ? app::run_window(*opts) : app::run_script_headless(*opts));
  if (opts->screenshot || !opts->headless) {
    // With no display the bot still plays, headless, as it always could.
    if (!opts->autoplay || opts->screenshot || app::window_available()) return with_tape(app::run_window(*opts));
    std::fprintf(stderr, "vantorix: no window can open here; the bot plays headless\n");
  }
  return with_tape(app::run_headless(*opts));
}
