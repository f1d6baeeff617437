// The desktop's share plugin puts the invitation on SDL's clipboard, and without SDL video shares nothing
// rather than failing. Runs on SDL's offscreen video driver, so no display is needed.
#include "engine/platform/backend_sdl/clipboard_share_plugin.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace {

TEST(clipboard_share, without_a_window_logs_and_shares_nothing) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  vx::log_capture log;
  vx::clipboard_share_plugin plugin;
  plugin.share("Vantorix", "Real awesome game", "Try this game");
  EXPECT_TRUE(log.contains("no clipboard without a window", vx::log_level::warning));
}

TEST(clipboard_share, puts_the_text_on_the_clipboard) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
  SDL_SetClipboardText("");
  vx::clipboard_share_plugin plugin;
  plugin.share("Vantorix", "Real awesome game", "Try this game as a challenge https://play.example/x");
  char* text = SDL_GetClipboardText();
  const std::string copied = text ? text : "";
  SDL_free(text);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_EQ(copied, "Try this game as a challenge https://play.example/x");
}

}  // namespace
