/*
 * Exposes the build's time stamp text to the scene as plain data.
 */
#include "game/frontend/timestamp.h"

namespace game {

void timestamp::describe(vx::type_builder<timestamp>& t) { t.field<&timestamp::BUILD_TIMESTAMP>("BUILD_TIMESTAMP"); }

VX_REGISTER_COMPONENT(timestamp)

}  // namespace game
