#include "game/frontend/store_selection.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/profile/vocabulary.h"

namespace game {

void store_selection::describe(vx::type_builder<store_selection>& t) {
  t.field<&store_selection::prev_panel>("prev_panel")
      .message<&store_selection::set_prev_panel>(msg::set_prev_panel.str())
      .message<&store_selection::back_pressed>(msg::back_pressed.str());
}

void store_selection::decide_mode() {
  if (mode_known_) return;
  mode_known_ = true;
  is_game_play = world().find_with_tag(tags::Player) != nullptr;
}

void store_selection::start() {
  decide_mode();
  if (is_game_play) world().set_time_scale(0);
}

void store_selection::on_enable() {
  decide_mode();
  if (is_game_play) world().set_time_scale(0);
}

void store_selection::on_disable() { world().set_time_scale(1); }

void store_selection::set_prev_panel(vx::ref<vx::game_object> panel) { prev_panel = panel; }

void store_selection::back_pressed() {
  if (prev_panel) prev_panel->set_active(true);
  object().set_active(false);
}

VX_REGISTER_COMPONENT(store_selection)

}  // namespace game
