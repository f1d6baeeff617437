#include "engine/render/light.h"

namespace vx {

void light::describe(type_builder<light>& t) {
  t.field<&light::kind>("kind")
      .field<&light::colour>("colour")
      .field<&light::intensity>("intensity")
      .field<&light::range>("range");
}

VX_REGISTER_COMPONENT(light)

}  // namespace vx
