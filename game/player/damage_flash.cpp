/*
 * Watches the player's damage total and turns each rise into opacity on its own object's image. No
 * hit message is involved: late_update compares the total with the one it last saw, jumps to the
 * peak on a rise, and fades linearly from there.
 */
#include "game/player/damage_flash.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/player/player_damage_controller.h"
#include "game/profile/vocabulary.h"

namespace game {

void damage_flash::describe(vx::type_builder<damage_flash>& t) {
  t.field<&damage_flash::peak_alpha>("peak_alpha").field<&damage_flash::fade_time>("fade_time");
}

void damage_flash::start() {
  image_ = object().get_component<vx::ui_image>();
  vx::game_object* player = world().find_with_tag(tags::Player);
  body_ = player ? player->get_component<player_damage_controller>() : nullptr;
  // Taking the current total as the baseline keeps damage already present from counting as a hit.
  if (body_) last_damage_ = body_->overall_damage;
  if (image_) image_->tint.a = 0;
}

// The damage only ever rises between medic kits, so a rise is a hit that landed.
void damage_flash::late_update() {
  if (!image_ || !body_) return;
  // Hits soaked up by armour flash too, since -120 to -100 is also a rise. A hit during a fade
  // restarts at the peak instead of adding to it.
  if (body_->overall_damage > last_damage_) alpha_ = peak_alpha;
  last_damage_ = body_->overall_damage;
  // With the defaults a frame of 0.1 s removes 0.3 * 0.1 / 0.5 = 0.06, so the flash is gone after
  // 0.5 s.
  if (alpha_ > 0 && fade_time > 0) alpha_ = std::max(0.0f, alpha_ - peak_alpha * world().delta_time() / fade_time);
  image_->tint.a = alpha_;
}

VX_REGISTER_COMPONENT(damage_flash)

}  // namespace game
