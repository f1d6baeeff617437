/*
 * Pure data: makes the cover flags and the pillar's step-out spot known by name, with no behaviour
 * of its own.
 */
#include "game/enemies/target_properties.h"

namespace game {

void target_properties::describe(vx::type_builder<target_properties>& t) {
  t.field<&target_properties::pillar_new_destination>("pillar_new_destination")
      .field<&target_properties::is_pillar>("is_pillar")
      .field<&target_properties::is_blocker>("is_blocker");
}

VX_REGISTER_COMPONENT(target_properties)

}  // namespace game
