/*
 * Handles the four buttons of the rate prompt. Both rate messages end in the same handler, which
 * tries the store link and then hides the panel; the two close messages differ, one hiding the
 * panel and the other quitting the application.
 */
#include "game/frontend/rate_us_panel.h"

#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"
#include "game/publisher/links.h"

namespace game {

void rate_us_panel::describe(vx::type_builder<rate_us_panel>& t) {
  t.message<&rate_us_panel::rate_us_pressed>(msg::rate_us_pressed.str())
      .message<&rate_us_panel::rate_us_ingame_pressed>(msg::rate_us_ingame_pressed.str())
      .message<&rate_us_panel::close_ingame_pressed>(msg::close_ingame_pressed.str())
      .message<&rate_us_panel::close_main_menu_pressed>(msg::close_main_menu_pressed.str());
}

// A build whose rate link was never set has nothing to open, so the player has not rated either.
void rate_us_panel::rate_us_pressed() {
  // The link test runs first and the flag is written last, so a failed open leaves the player
  // unrecorded.
  if (!links::rate_us_link.empty() && vx::application::open_url(links::rate_us_link))
    vx::player_prefs::current().set_int(keys::rate_us_pressed, 1);
  // The prompt goes away whether or not the page opened.
  object().set_active(false);
}

void rate_us_panel::rate_us_ingame_pressed() { rate_us_pressed(); }

void rate_us_panel::close_ingame_pressed() { object().set_active(false); }

void rate_us_panel::close_main_menu_pressed() { vx::application::quit(); }

VX_REGISTER_COMPONENT(rate_us_panel)

}  // namespace game
