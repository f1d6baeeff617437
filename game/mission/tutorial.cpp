/*
 * Moves the player through a series of instruction panels, one message per step. Most handlers
 * store their step number in the profile and call show_only() to leave a single panel visible.
 * start() opens the first panel only when no step has been stored, and complete_tut() stores the
 * final step, clears the running flag and switches the object off.
 */
#include "game/mission/tutorial.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/tutorial_shoot.h"
#include "game/profile/vocabulary.h"

namespace game {
namespace {

int stored_step() { return vx::player_prefs::current().get_int(keys::tut); }
void store_step(int step) { vx::player_prefs::current().set_int(keys::tut, step); }

}  // namespace

void tutorial::describe(vx::type_builder<tutorial>& t) {
  t.field<&tutorial::move_tut_panel>("move_tut_panel")
      .field<&tutorial::zoom_btn_panel>("zoom_btn_panel")
      .field<&tutorial::zoom_tut_panel>("zoom_tut_panel")
      .field<&tutorial::aim_tut_panel>("aim_tut_panel")
      .field<&tutorial::shoot_tut_panel>("shoot_tut_panel")
      .message<&tutorial::Zoom_tut>(msg::Zoom_tut.str())
      .message<&tutorial::zoom_move_tut>(msg::zoom_move_tut.str())
      .message<&tutorial::shoot_tut>(msg::shoot_tut.str())
      .message<&tutorial::shoot_enemy>(msg::shoot_enemy.str())
      .message<&tutorial::complete_tut>(msg::complete_tut.str())
      .message<&tutorial::move_tut>(msg::move_tut.str());
}

void tutorial::start() {
  // Any stored step other than 0 ends here, so is_tut_running is set only on the very first run.
  if (stored_step() != not_started) return;
  show_only(move_tut_panel);
  store_step(look_step);
  is_tut_running = true;
}

// Every step hides whatever an earlier step left showing, so a resumed tutorial never stacks panels.
void tutorial::show_only(const vx::ref<vx::game_object>& panel) {
  for (const vx::ref<vx::game_object>* p :
       {&move_tut_panel, &zoom_btn_panel, &zoom_tut_panel, &aim_tut_panel, &shoot_tut_panel})
    if (*p && p->get() != panel.get()) (*p)->set_active(false);
  if (panel) panel->set_active(true);
}

void tutorial::Zoom_tut() {
  show_only(zoom_btn_panel);
  store_step(zoom_button_step);
}

void tutorial::zoom_move_tut() {
  store_step(zoom_step);
  show_only(zoom_tut_panel);
}

void tutorial::shoot_tut() {
  store_step(aim_step);
  // Has to be read before show_only() switches the panel on. A repeated message while the aim
  // panel is up then returns early instead of sending a second set of markers.
  const bool already_aiming = aim_tut_panel && aim_tut_panel->active_self();
  show_only(aim_tut_panel);
  if (already_aiming) return;
  if (vx::game_object* hints = world().find_with_tag(tags::tut_manager))
    world().send_message(*hints, msg::send_hint_effect, {}, vx::send_mode::dont_require_receiver);
}

// No step is stored here, so the profile stays at step 4 until the shot completes the tutorial.
void tutorial::shoot_enemy() { show_only(shoot_tut_panel); }

// The aim step held the view on a soldier; after the shot that ends the tutorial the player needs it back
// to play on.
void tutorial::complete_tut() {
  if (auto* shoot = object().get_component<tutorial_shoot>()) shoot->give_back_look();
  store_step(done);
  show_only(nullptr);
  is_tut_running = false;
  if (vx::game_object* hints = world().find_with_tag(tags::tut_manager))
    world().send_message(*hints, msg::stop_help, {}, vx::send_mode::dont_require_receiver);
  // Deactivation comes last, after the look is given back, the final step is stored and the hint
  // object has been told to stop.
  object().set_active(false);
}

VX_REGISTER_COMPONENT(tutorial)

}  // namespace game
