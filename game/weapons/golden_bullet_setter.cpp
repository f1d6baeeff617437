/*
 * Resets a static flag at start, because static state survives a scene change and would carry
 * over.
 */
#include "game/weapons/golden_bullet_setter.h"

#include "game/weapons/golden_effect_controller.h"

namespace game {

void golden_bullet_setter::describe(vx::type_builder<golden_bullet_setter>&) {}

void golden_bullet_setter::start() { golden_effect_controller::is_golden_bullet = false; }

VX_REGISTER_COMPONENT(golden_bullet_setter)

}  // namespace game
