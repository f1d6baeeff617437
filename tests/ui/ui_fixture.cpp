#include "tests/ui/ui_fixture.h"

namespace vx::ui_test {

void hud_probe::describe(type_builder<hud_probe>& t) {
  t.message<&hud_probe::resume_game>("resume_game")
      .message<&hud_probe::show>("show")
      .message<&hud_probe::set_label>("set_label")
      .message<&hud_probe::set_volume>("set_volume")
      .message<&hud_probe::reset>("reset");
}

VX_REGISTER_COMPONENT(hud_probe)

}  // namespace vx::ui_test
