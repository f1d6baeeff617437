// What the host-managed widgets share: asking the host about themselves under their object's name, and
// hiding when it answers "-1".
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/name.h"

namespace vx {
class component;
}

namespace game {

/// Calls the host's `method` with (the widget's object name, `callback`, `value`).
void ask_host_about(const vx::component& widget, std::string_view method, vx::name callback, const std::string& value);

/// "-1" hides the widget's object (logged as "隐藏" and its name); returns whether it did.
bool hide_when_refused(vx::component& widget, std::string_view answer);

/// Adds `action` to the click of the button on the widget's object, when it has one.
void on_widget_click(vx::component& widget, std::function<void()> action);

}  // namespace game
