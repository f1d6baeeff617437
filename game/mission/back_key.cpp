#include "game/mission/back_key.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {

// Playing means game time runs and the HUD panel is up. A pause at any other moment (the opening pan,
// the objective panel holding the game still) would, on resume, set the time running or show the HUD
// panel behind that moment's back.
bool playing(const InGameGUI& hud, const vx::runtime& world) {
  const bool hud_up = !hud.ingame_penel || hud.ingame_penel->active_self();
  return hud.Mode == 0 && world.time_scale() > 0 && hud_up;
}

}  // namespace

void back_key::describe(vx::type_builder<back_key>& t) { t.field<&back_key::gui_script>("gui_script"); }

void back_key::start() {
  if (gui_script) return;
  if (vx::game_object* hud = world().find_with_tag(tags::ingamegui)) gui_script = hud->get_component<InGameGUI>();
}

void back_key::update() {
  if (!gui_script || !world().service<vx::input_system>().get_key_down(vx::key::escape)) return;
  if (gui_script->Mode == 1)
    gui_script->resume_pressed();
  else if (playing(*gui_script, world()))
    gui_script->paused_btn_pressed();
}

VX_REGISTER_COMPONENT(back_key)

}  // namespace game
