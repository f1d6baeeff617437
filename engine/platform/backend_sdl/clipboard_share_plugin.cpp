/*
 * Shares by copying the text alone to the SDL clipboard; title and subject appear only in the log.
 * Each failure warns and returns, so the success line means SDL took the text.
 */
#include "engine/platform/backend_sdl/clipboard_share_plugin.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"

namespace vx {

void clipboard_share_plugin::do_share(const std::string& title, const std::string& subject, const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    log_warning("share: no clipboard without a window; \"" + title + "\" not shared");
    return;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    log_warning(std::string("share: the clipboard refused the text: ") + SDL_GetError());
    return;
  }
  log_info("share: \"" + title + "\" (" + subject + ") copied to the clipboard");
}

}  // namespace vx
