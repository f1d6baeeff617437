/*
 * Detaches its object from its parent at start; describes no fields or messages.
 */
#include "game/profile/remove_parent.h"

#include "engine/core/transform.h"

namespace game {

void remove_parent::describe(vx::type_builder<remove_parent>&) {}

void remove_parent::start() { transform().set_parent(nullptr, true); }

VX_REGISTER_COMPONENT(remove_parent)

}  // namespace game
