// The desktop player's SDL key table: each run of keys lands on the engine key of the same name (an
// off-by-one would turn F into G), the named keys map one to one, and keys the game does not know are none.
#include <gtest/gtest.h>

#include <string>

#include "app/sdl_keys.h"

namespace {

TEST(sdl_keys, letters_digits_and_function_keys_keep_their_names) {
  for (char c = 'a'; c <= 'z'; ++c) EXPECT_EQ(vx::key_name(app::key_of(SDLK_a + (c - 'a'))), std::string(1, c));
  for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(vx::key_name(app::key_of(SDLK_0 + (c - '0'))), std::string(1, c));
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(vx::key_name(app::key_of(SDLK_F1 + (n - 1))), "f" + std::to_string(n));
}

struct key_case {
  SDL_Keycode sdl;
  vx::key expected;
};

TEST(sdl_keys, named_and_unknown_keys) {
  const key_case cases[] = {
      {SDLK_f, vx::key::f},
      {SDLK_g, vx::key::g},
      {SDLK_ESCAPE, vx::key::escape},
      {SDLK_RETURN, vx::key::enter},
      {SDLK_KP_ENTER, vx::key::enter},
      {SDLK_SPACE, vx::key::space},
      {SDLK_LSHIFT, vx::key::left_shift},
      {SDLK_RALT, vx::key::right_alt},
      {SDLK_LEFT, vx::key::left},
      {SDLK_DOWN, vx::key::down},
      // Neighbours of the runs and keys with no engine name.
      {SDLK_BACKQUOTE, vx::key::none},
      {SDLK_LEFTBRACKET, vx::key::none},
      {SDLK_SLASH, vx::key::none},
      {SDLK_COLON, vx::key::none},
      {SDLK_F13, vx::key::none},
      {SDLK_CAPSLOCK, vx::key::none},
      {SDLK_PRINTSCREEN, vx::key::none},
      {SDLK_UNKNOWN, vx::key::none},
  };
  for (const key_case& c : cases)
    EXPECT_EQ(app::key_of(c.sdl), c.expected)
        << "SDL key " << c.sdl << " (engine name '" << vx::key_name(c.expected) << "')";
}

}  // namespace
