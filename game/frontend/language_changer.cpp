/*
 * Registers a component with no fields or messages to describe.
 */
#include "game/frontend/language_changer.h"

namespace game {

void language_changer::describe(vx::type_builder<language_changer>&) {}

VX_REGISTER_COMPONENT(language_changer)

}  // namespace game
