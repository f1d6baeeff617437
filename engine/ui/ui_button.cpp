#include "engine/ui/ui_button.h"

#include "engine/content/content_check.h"

namespace vx {

namespace {
// A click's bindings are checked when the content loads, not when a player first presses the button.
void check_click_bindings(const content_check_context& c) { check_bound_calls(c, "on_click", {}); }
}  // namespace

// A bound call may unload the button's scene (a click that switches scenes); its code listeners then have no
// button left to belong to.
void ui_button::click() {
  if (!interactable || !is_active_and_enabled()) return;
  const ref<ui_button> self(this);
  on_click_calls().invoke(*this, "on_click");
  if (!self) return;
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
[[maybe_unused]] static const bool vx_checked_ui_button =
    (register_content_check(type_of<ui_button>(), &check_click_bindings), true);

}  // namespace vx
