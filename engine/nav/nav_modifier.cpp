/*
 * Registers the nav_modifier component and exposes its `walkable` flag to reflection.
 */
#include "engine/nav/nav_modifier.h"

namespace vx {

void nav_modifier::describe(type_builder<nav_modifier>& t) { t.field<&nav_modifier::walkable>("walkable"); }

VX_REGISTER_COMPONENT(nav_modifier)

}  // namespace vx
