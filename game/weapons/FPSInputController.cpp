/*
 * Passes the fire and zoom buttons on to the weapon holder and the tutorial, and watches the zoom
 * slider for crossings of its threshold. The holder is taken from this object first and otherwise
 * from the player, and is then remembered. The slider watch keeps one flag, which flips on each
 * crossing, so one cue goes out per crossing and not per frame.
 */
#include "game/weapons/FPSInputController.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"
#include "game/profile/vocabulary.h"

namespace game {

namespace {

/// Tutorial steps the buttons advance.
constexpr int zoom_step = 2;
constexpr int shoot_step = 4;

}  // namespace

void FPSInputController::describe(vx::type_builder<FPSInputController>& t) {
  t.field<&FPSInputController::gunHanddle>("gunHanddle")
      .field<&FPSInputController::zoom_slider>("zoom_slider")
      .field<&FPSInputController::gui_script>("gui_script")
      .field<&FPSInputController::called>("called")
      .message<&FPSInputController::shoot_pressed>(msg::shoot_pressed.str())
      .message<&FPSInputController::zoom_pressed>(msg::zoom_pressed.str());
}

void FPSInputController::shoot_pressed() {
  if (GunHanddle* guns = holder()) guns->Shoot();
  tell_tutorial(shoot_step, msg::complete_tut);
}

// The tutorial is told even when no weapon holder is found.
void FPSInputController::zoom_pressed() {
  tell_tutorial(zoom_step, msg::zoom_move_tut);
  if (GunHanddle* guns = holder()) guns->Zoom();
}

void FPSInputController::awake() { gunHanddle = object().get_component<GunHanddle>(); }

void FPSInputController::start() {
  vx::game_object* hud = world().find_with_tag(tags::ingamegui);
  gui_script = hud ? hud->get_component<InGameGUI>() : nullptr;
  if (!holder())
    vx::report_misuse("FPSInputController on \"" + object().name() +
                          "\": no GunHanddle here or on the object tagged \"Player\"; "
                          "the fire and zoom buttons do nothing",
                      "set gunHanddle, or give the player rig a GunHanddle");
}

// The lowering edge is "below" rather than "at most": a slider resting exactly on the threshold would
// otherwise count as raised and lowered on alternate frames and send a cue every frame.
void FPSInputController::update() {
  // While the HUD is in another mode the flag is left alone, so a crossing made meanwhile is
  // noticed once the mode is 0 again.
  if (gui_script && gui_script->Mode != 0) return;
  if (!zoom_slider) return;
  const float v = zoom_slider->value();
  // For example, 0.05 raises the flag, staying at 0.05 changes nothing, and 0.04 lowers it.
  const bool crossed = called ? v < raised_threshold : v >= raised_threshold;
  if (!crossed) return;
  // Flipped before the overlay is looked up, so the flag follows the slider even with no overlay
  // in the scene.
  called = !called;
  if (vx::game_object* fade = world().find_with_tag(tags::fade)) world().send_message(*fade, msg::fade_in);
}

// As long as nothing is found, each call searches again, so a player that appears later is still
// picked up.
GunHanddle* FPSInputController::holder() {
  if (!gunHanddle)
    if (vx::game_object* player = world().find_with_tag(tags::Player)) gunHanddle = player->get_component<GunHanddle>();
  return gunHanddle.get();
}

// Compares with the step stored in the preferences and does not advance it; at another step the
// press sends nothing.
void FPSInputController::tell_tutorial(int step, vx::name message) const {
  if (vx::player_prefs::current().get_int(keys::tut) != step) return;
  if (vx::game_object* tutorial = world().find_with_tag(tags::tutorial)) world().send_message(*tutorial, message);
}

VX_REGISTER_COMPONENT(FPSInputController)

}  // namespace game
