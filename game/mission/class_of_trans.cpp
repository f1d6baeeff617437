/*
 * Describes and registers a component that only carries a list of points.
 */
#include "game/mission/class_of_trans.h"

namespace game {

void class_of_trans::describe(vx::type_builder<class_of_trans>& t) { t.field<&class_of_trans::trasn>("trasn"); }

VX_REGISTER_COMPONENT(class_of_trans)

}  // namespace game
