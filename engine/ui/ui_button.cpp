#include "engine/ui/ui_button.h"

namespace vx {

void ui_button::click() {
  if (!interactable || !is_active_and_enabled()) return;
  on_click_calls().invoke(*this, "on_click");
  on_click.invoke();
}

void ui_button::on_pointer_down(const pointer_event&) { pressed_ = interactable; }

void ui_button::on_pointer_up(const pointer_event&) { pressed_ = false; }

void ui_button::on_pointer_click(const pointer_event&) { click(); }

void ui_button::describe(type_builder<ui_button>& t) {
  t.field<&ui_button::interactable>("interactable")
      .field<&ui_button::on_click_targets>("on_click_targets")
      .field<&ui_button::on_click_components>("on_click_components")
      .field<&ui_button::on_click_operations>("on_click_operations")
      .field<&ui_button::on_click_arg_kinds>("on_click_arg_kinds")
      .field<&ui_button::on_click_args>("on_click_args");
}

VX_REGISTER_COMPONENT(ui_button)

}  // namespace vx
