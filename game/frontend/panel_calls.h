// Small calls every front-end panel makes: show or hide a panel the editor may have left unset, the click
// cue to the main camera, and reading the profile.
#pragma once
#include <string_view>

#include "engine/core/handle.h"

namespace vx {
class game_object;
class player_prefs;
class runtime;
}  // namespace vx

namespace game {

/// Shows or hides `panel` when it is set.
void show_panel(const vx::ref<vx::game_object>& panel, bool visible);
/// Whether `panel` is set and active in the scene hierarchy.
bool panel_on_show(const vx::ref<vx::game_object>& panel);
/// "Click" to the main camera, whose sound players play the click unless sound is muted.
void click_sound(vx::runtime& world);
/// The player's profile.
vx::player_prefs& profile();
/// An int from the profile, written with `fallback` first when the key is absent.
int int_with_default(std::string_view key, int fallback);

}  // namespace game
