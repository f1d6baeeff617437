#include "game/profile/diable_after.h"

#include "engine/core/game_object.h"
#include "game/profile/vocabulary.h"

namespace game {

void diable_after::describe(vx::type_builder<diable_after>& t) {
  t.field<&diable_after::disable_after>("disable_after").message<&diable_after::disable>(calls::disable.str());
}

// A call left over from an earlier enabling would switch the object off too early, so it is replaced.
void diable_after::on_enable() {
  cancel_invoke(calls::disable);
  invoke(calls::disable, disable_after);
}

void diable_after::disable() { object().set_active(false); }

VX_REGISTER_COMPONENT(diable_after)

}  // namespace game
