// Which engine key an SDL key code stands for. Kept in a header of its own, free of any window state,
// so the desktop tests can check the table without opening a window.
#pragma once
#include <SDL2/SDL_keycode.h>

#include "engine/input/key.h"

namespace app {

/// The engine key for an SDL key code; vx::key::none for a key the game does not know.
constexpr vx::key key_of(SDL_Keycode code) {
  auto offset = [](vx::key first, SDL_Keycode from, SDL_Keycode c) {
    return static_cast<vx::key>(static_cast<int>(first) + static_cast<int>(c - from));
  };
  if (code >= SDLK_a && code <= SDLK_z) return offset(vx::key::a, SDLK_a, code);
  if (code >= SDLK_0 && code <= SDLK_9) return offset(vx::key::digit_0, SDLK_0, code);
  // SDL numbers F1 to F12 in one run, as the engine does.
  if (code >= SDLK_F1 && code <= SDLK_F12) return offset(vx::key::f1, SDLK_F1, code);
  switch (code) {
    case SDLK_ESCAPE: return vx::key::escape;
    case SDLK_SPACE: return vx::key::space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return vx::key::enter;
    case SDLK_BACKSPACE: return vx::key::backspace;
    case SDLK_TAB: return vx::key::tab;
    case SDLK_LSHIFT: return vx::key::left_shift;
    case SDLK_RSHIFT: return vx::key::right_shift;
    case SDLK_LCTRL: return vx::key::left_ctrl;
    case SDLK_RCTRL: return vx::key::right_ctrl;
    case SDLK_LALT: return vx::key::left_alt;
    case SDLK_RALT: return vx::key::right_alt;
    case SDLK_UP: return vx::key::up;
    case SDLK_DOWN: return vx::key::down;
    case SDLK_LEFT: return vx::key::left;
    case SDLK_RIGHT: return vx::key::right;
    default: return vx::key::none;
  }
}

}  // namespace app
