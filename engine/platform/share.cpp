// The share plugin's contained calls and its desktop stand-in.
#include "engine/platform/share.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"

namespace vx {
namespace {

// The slot is built, holding null, on the first call, so static initializers in other files can
// use it too.
std::unique_ptr<share_plugin>& installed_plugin() {
  static std::unique_ptr<share_plugin> plugin;
  return plugin;
}

}  // namespace

void share_plugin::share(std::string_view title, std::string_view subject, std::string_view text) {
  try {
    // The views are copied inside the try, so a failed allocation is logged just like a failure in
    // do_share.
    do_share(std::string(title), std::string(subject), std::string(text));
  } catch (const std::exception& e) {
    log_warning(std::string("share failed: ") + e.what());
  } catch (...) {
    log_warning("share failed with an unknown exception");
  }
}

share_plugin& share_plugin::current() {
  auto& plugin = installed_plugin();
  if (!plugin) plugin = std::make_unique<desktop_share_plugin>();
  return *plugin;
}

share_plugin& share_plugin::install(std::unique_ptr<share_plugin> plugin) {
  // The assignment destroys the previous plugin, so references taken earlier from current()
  // dangle. A null argument empties the slot, and current() then fills it with a desktop plugin.
  installed_plugin() = std::move(plugin);
  return current();
}

void desktop_share_plugin::do_share(const std::string& title, const std::string& subject, const std::string& text) {
  log_info("share: title \"" + title + "\", subject \"" + subject + "\", text \"" + text + "\"");
}

}  // namespace vx
