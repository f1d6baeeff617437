/*
 * Moves its object along its current forward each update: at speed 300, a 0.02 s frame covers 6
 * units.
 */
#include "game/weapons/tracer_mover.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace game {

void tracer_mover::describe(vx::type_builder<tracer_mover>& t) { t.field<&tracer_mover::speed>("speed"); }

void tracer_mover::update() { transform().translate(transform().forward() * (speed * world().delta_time())); }

VX_REGISTER_COMPONENT(tracer_mover)

}  // namespace game
