/*
 * Builds the readable names that error lines use to point at a UI component.
 */
#include "engine/ui/detail/object_path.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/detail/choice.h"

namespace vx::ui_detail {

std::string object_path(const game_object& o) {
  std::string path = o.name();
  // Walks upwards and prepends each parent, so "resume" becomes "pause_panel/resume" and then
  // "hud/pause_panel/resume"; a root object yields just its own name.
  for (const vx::transform* t = o.transform().parent(); t; t = t->parent()) path = t->object().name() + "/" + path;
  return path;
}

std::string describe(const component& c) { return c.type().name + " on \"" + object_path(c.object()) + "\""; }

void report_bad_choice(const component& owner, std::string_view field, std::string_view text,
                       const std::string& allowed, std::string_view fallback) {
  log_error(describe(owner) + ": " + std::string(field) + " \"" + std::string(text) + "\" is not one of " + allowed +
            "; using " + std::string(fallback));
}

}  // namespace vx::ui_detail
