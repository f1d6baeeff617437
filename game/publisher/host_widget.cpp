/*
 * Stateless helpers for widgets the host can switch off: one sends the question, one applies the
 * answer, one wires the click.
 */
#include "game/publisher/host_widget.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/host_bridge.h"
#include "engine/ui/ui_button.h"
#include "game/profile/vocabulary.h"

namespace game {

void ask_host_about(const vx::component& widget, std::string_view method, vx::name callback, const std::string& value) {
  // The host gets the object's name first, then the callback, so it can address its answer to this
  // widget.
  vx::host_activity::current().call(method, {widget.object().name(), callback.str(), value});
}

bool hide_when_refused(vx::component& widget, std::string_view answer) {
  // Only an exact match hides the widget; an empty or any other answer leaves it as it is.
  if (answer != host_methods::hide_value) return false;
  vx::log_info("隐藏" + widget.object().name());
  widget.object().set_active(false);
  return true;
}

void on_widget_click(vx::component& widget, std::function<void()> action) {
  if (auto* button = widget.object().get_component<vx::ui_button>()) button->on_click.add_listener(std::move(action));
}

}  // namespace game
