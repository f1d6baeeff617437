/*
 * Picks one of two sprites for the image on its own object from a mute setting in the preferences.
 * The picture changes at start and when a swap message arrives, not every frame, so whoever
 * changes the setting must send the matching message afterwards.
 */
#include "game/frontend/sprite_switch.h"

#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {
// Anything other than the stored "yes" counts as not muted.
bool muted(std::string_view key) { return vx::player_prefs::current().get_string(key) == keys::yes; }
}  // namespace

void sprite_switch::describe(vx::type_builder<sprite_switch>& t) {
  t.field<&sprite_switch::image_1>("image_1")
      .field<&sprite_switch::image_2>("image_2")
      .field<&sprite_switch::image_com>("image_com")
      .field<&sprite_switch::spriteRenderer>("spriteRenderer")
      .message<&sprite_switch::sprite_swap>(msg::sprite_swap.str())
      .message<&sprite_switch::sprite_swap2>(msg::sprite_swap2.str());
}

void sprite_switch::start() {
  // This replaces any image reference set in the scene; without an image both swaps do nothing.
  image_com = object().get_component<vx::ui_image>();
  sprite_swap2();
}

void sprite_switch::sprite_swap() {
  if (image_com) image_com->sprite = muted(keys::Music) ? image_2 : image_1;
}

void sprite_switch::sprite_swap2() {
  if (image_com) image_com->sprite = muted(keys::Sound) ? image_2 : image_1;
}

VX_REGISTER_COMPONENT(sprite_switch)

}  // namespace game
