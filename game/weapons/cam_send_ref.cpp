/*
 * Announces its object as the scope camera on each enable, first to its ancestors, then to the
 * tagged gun; without such a gun the second message is skipped.
 */
#include "game/weapons/cam_send_ref.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/profile/vocabulary.h"

namespace game {

void cam_send_ref::describe(vx::type_builder<cam_send_ref>&) {}

void cam_send_ref::on_enable() {
  vx::game_object& self = object();
  world().send_message_upwards(self, msg::currently_gun_zoom_cam_active, self);
  if (vx::game_object* gun = world().find_with_tag(tags::gun)) world().send_message(*gun, msg::scope_cam, self);
}

VX_REGISTER_COMPONENT(cam_send_ref)

}  // namespace game
