// Light registration, and the checks on the light's settings as content gives them.
#include "engine/render/light.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/render_registry.h"

namespace vx {

// The quoted names are the keys content uses, so renaming one breaks files that set it; the
// registry slot is runtime state and is left out.
void light::describe(type_builder<light>& t) {
  t.field<&light::kind>("kind")
      .field<&light::colour>("colour")
      .field<&light::intensity>("intensity")
      .field<&light::range>("range")
      .field<&light::spot_angle>("spot_angle")
      .field<&light::shadows>("shadows");
}

void light::awake() {
  const std::string where = "light on \"" + object().name() + "\": ";
  // A range test is enough because the kinds run 0 to 2 without gaps: -1 and 3 both end up as
  // point. The message is built before the reset so it shows the bad value.
  if (kind < light_kind::spot || kind > light_kind::point) {
    log_error(where + "kind " + std::to_string(kind) + " names no light (spot 0, directional 1, point 2); using point");
    kind = light_kind::point;
  }
  if (shadows < light_shadows::none || shadows > light_shadows::soft) {
    log_error(where + "shadows " + std::to_string(shadows) +
              " names no shadow mode (none 0, hard 1, soft 2); using none");
    shadows = light_shadows::none;
  }
}

void light::on_enable() { render_registry::of(world()).add(*this); }

void light::on_disable() {
  // The lookup can come back null, in which case there is no registry to leave.
  if (auto* registry = world().find_service<render_registry>()) registry->remove(*this);
}

VX_REGISTER_COMPONENT(light)

}  // namespace vx
