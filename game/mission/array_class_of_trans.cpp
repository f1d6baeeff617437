/*
 * Describes and registers a component that holds one list and adds no behaviour.
 */
#include "game/mission/array_class_of_trans.h"

namespace game {

void array_class_of_trans::describe(vx::type_builder<array_class_of_trans>& t) {
  t.field<&array_class_of_trans::class_of_trans_array>("class_of_trans_array");
}

VX_REGISTER_COMPONENT(array_class_of_trans)

}  // namespace game
