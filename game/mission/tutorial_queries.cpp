/*
 * Turns the panels held by the tutorial component into a single prompt value. The component is
 * looked up by tag on each call and nothing is cached, so the answer follows scene changes. The
 * panels are then tested in a fixed order and the first visible one wins.
 */
#include "game/mission/tutorial_queries.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/mission/tutorial.h"
#include "game/profile/vocabulary.h"

namespace game {

tutorial_prompt shown_tutorial_prompt(vx::runtime& world) {
  vx::game_object* panel = world.find_with_tag(tags::tutorial);
  const tutorial* tut = panel ? panel->get_component<tutorial>() : nullptr;
  if (!tut) return tutorial_prompt::none;
  // Asks for active in the hierarchy because a panel under a switched-off parent is not on screen,
  // even if it is switched on itself.
  const auto showing = [](const vx::ref<vx::game_object>& p) { return p && p->active_in_hierarchy(); };
  // Later steps first, should a scene show more than one panel.
  if (showing(tut->shoot_tut_panel)) return tutorial_prompt::shoot;
  if (showing(tut->aim_tut_panel)) return tutorial_prompt::aim;
  if (showing(tut->zoom_tut_panel)) return tutorial_prompt::zoom;
  if (showing(tut->zoom_btn_panel)) return tutorial_prompt::zoom_button;
  if (showing(tut->move_tut_panel)) return tutorial_prompt::look;
  return tutorial_prompt::none;
}

}  // namespace game
