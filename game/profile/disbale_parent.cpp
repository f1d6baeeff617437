/*
 * Unparents the object once, at start, so later moves of the former parent no longer carry it
 * along.
 */
#include "game/profile/disbale_parent.h"

#include "engine/core/transform.h"

namespace game {

void disbale_parent::describe(vx::type_builder<disbale_parent>&) {}

void disbale_parent::start() { transform().set_parent(nullptr, true); }

VX_REGISTER_COMPONENT(disbale_parent)

}  // namespace game
