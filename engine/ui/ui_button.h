// A button: a press on it shows it pressed, a release over it clicks, and a click makes its bound calls
// (see ui_event.h; content fields on_click_targets, _components, _operations, _arg_kinds, _args) and then
// calls its C++ listeners.
#pragma once
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_event.h"

namespace vx {

class ui_button : public behaviour,
                  public pointer_down_handler,
                  public pointer_up_handler,
                  public pointer_click_handler {
  VX_COMPONENT(ui_button)
 public:
  /// A button that is not interactable still catches presses but never shows pressed or clicks.
  bool interactable = true;
  /// The bound calls of a click, as parallel lists (see ui_event.h).
  std::vector<ref<vx::game_object>> on_click_targets;
  std::vector<std::string> on_click_components;
  std::vector<std::string> on_click_operations;
  std::vector<std::string> on_click_arg_kinds;
  std::vector<std::string> on_click_args;
  /// Called after the bound calls on every click.
  ui_callbacks<> on_click;

  /// The content-bound calls of a click, for adding calls from code.
  bound_calls on_click_calls() {
    return {on_click_targets, on_click_components, on_click_operations, on_click_arg_kinds, on_click_args};
  }
  /// A finger that pressed it is still down (for drawing).
  bool pressed() const { return pressed_; }
  /// Clicks as a tap would (the automation console uses it); nothing happens when not interactable or inactive.
  void click();

  /// A press shows it pressed (when interactable) until the finger lifts; a click over it clicks.
  void on_pointer_down(const pointer_event& e) override;
  void on_pointer_up(const pointer_event& e) override;
  void on_pointer_click(const pointer_event& e) override;
  /// A hidden button is never left showing pressed.
  void on_disable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace vx
