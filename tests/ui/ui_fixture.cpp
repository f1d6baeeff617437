/*
 * Lists the operations bindings can call on hud_probe with their argument kinds, and registers it
 * by name.
 */
#include "tests/ui/ui_fixture.h"

namespace vx::ui_test {

void hud_probe::describe(type_builder<hud_probe>& t) {
  listen(t, {{"resume_game", arg_kind::integer},
             {"show", arg_kind::boolean},
             {"set_label", arg_kind::text},
             {"set_volume", arg_kind::real},
             {"reset"}});
}

VX_REGISTER_COMPONENT(hud_probe)

}  // namespace vx::ui_test
