#include "game/mission/store_item_controller.h"

namespace game {

void store_item_controller::describe(vx::type_builder<store_item_controller>& t) {
  t.field<&store_item_controller::air_strike_count>("air_strike_count")
      .field<&store_item_controller::medic_pack_count>("medic_pack_count")
      .field<&store_item_controller::shield_count>("shield_count")
      .field<&store_item_controller::player>("player")
      .field<&store_item_controller::gui_script>("gui_script")
      .field<&store_item_controller::jet>("jet");
}

void store_item_controller::awake() {}
void store_item_controller::start() {}
void store_item_controller::calculate_variable_values() {}
void store_item_controller::bombard_enemies() {}
void store_item_controller::consume_air_strike() {}
void store_item_controller::use_medic_kit() {}

VX_REGISTER_COMPONENT(store_item_controller)

}  // namespace game
