/*
 * Relays a texture number to another object: the texture_is message arrives by name, and its
 * number goes out unchanged as change_tex.
 */
#include "game/profile/texture_no.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/profile/vocabulary.h"

namespace game {

void texture_no::describe(vx::type_builder<texture_no>& t) {
  t.field<&texture_no::target>("target").message<&texture_no::texture_is>(msg::texture_is.str());
}

void texture_no::texture_is(int no) {
  if (!target) {
    vx::report_misuse("texture_no on \"" + object().name() + "\" has no target object for change_tex",
                      "set target to the object with change_textures");
    // Leaves before the send, which dereferences target; the number is dropped.
    return;
  }
  world().send_message(*target, msg::change_tex, no);
}

VX_REGISTER_COMPONENT(texture_no)

}  // namespace game
