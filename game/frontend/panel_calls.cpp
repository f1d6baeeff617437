/*
 * Gathers the null checks and profile access shared by the front-end panels, so callers can pass
 * unset references.
 */
#include "game/frontend/panel_calls.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "game/profile/vocabulary.h"

namespace game {

void show_panel(const vx::ref<vx::game_object>& panel, bool visible) {
  if (panel) panel->set_active(visible);
}

bool panel_on_show(const vx::ref<vx::game_object>& panel) { return panel && panel->active_in_hierarchy(); }

// Without a main camera the click is dropped, and a camera with no receiver is accepted too.
void click_sound(vx::runtime& world) {
  if (vx::ref<vx::camera> main = vx::camera::main())
    world.send_message(main->object(), msg::Click, {}, vx::send_mode::dont_require_receiver);
}

vx::player_prefs& profile() { return vx::player_prefs::current(); }

// The first read stores the fallback, so a different fallback in a later call has no effect.
int int_with_default(std::string_view key, int fallback) {
  vx::player_prefs& prefs = profile();
  if (!prefs.has_key(key)) prefs.set_int(key, fallback);
  return prefs.get_int(key);
}

}  // namespace game
