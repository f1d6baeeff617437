/*
 * Turns one finger's vertical drag into a zoom value, draws it and sends it to the gun.
 * OnPointerDown only arms the dial; late_update then claims a touch that begins, tells the player
 * object which finger is taken and follows it until it ends. release drops the claim and lets the
 * player object move again.
 */
#include "game/weapons/radial_slider_zoom.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "game/profile/vocabulary.h"

namespace game {

void radial_slider_zoom::describe(vx::type_builder<radial_slider_zoom>& t) {
  t.field<&radial_slider_zoom::_bar>("_bar")
      .field<&radial_slider_zoom::button>("button")
      .field<&radial_slider_zoom::_value>("_value")
      .field<&radial_slider_zoom::can_save_value>("can_save_value")
      .field<&radial_slider_zoom::slider_finger_id>("slider_finger_id")
      .field<&radial_slider_zoom::start_pos_val>("start_pos_val")
      .field<&radial_slider_zoom::final_change>("final_change")
      .field<&radial_slider_zoom::touch_start>("touch_start")
      .field<&radial_slider_zoom::player_obj>("player_obj")
      .message<&radial_slider_zoom::value_change>(msg::value_change.str())
      .message<&radial_slider_zoom::not_move_at_this_id>(msg::not_move_at_this_id.str());
}

void radial_slider_zoom::OnPointerDown(const vx::pointer_event&) { can_save_value = true; }

void radial_slider_zoom::value_change(float v) {
  if (v >= full_value || v < 0) return;
  // The fill is a fraction of a full circle, of which the dial uses 155 degrees. A value of 50
  // gives 0.5 * 155 / 360, about 0.215, and turns the knob to -77.5 degrees.
  const float fill = v / full_value * sweep_degrees / 360;
  if (_bar) _bar->set_fill_amount(fill);
  if (button) button->set_local_euler_angles({0, 0, -360 * fill});
}

void radial_slider_zoom::not_move_at_this_id(int) {}

void radial_slider_zoom::start() {
  if (vx::game_object* player = world().find_with_tag(tags::Player)) player_obj = player->self();
}

void radial_slider_zoom::late_update() {
  if (!can_save_value) return;
  const auto& touches = world().service<vx::input_system>().touches();
  // An empty touch list also ends the hold, so the dial cannot stay claimed when no ended or
  // canceled phase was seen for its finger.
  if (touches.empty()) {
    release();
    return;
  }
  for (const vx::touch& t : touches) {
    // A finger can be claimed only in a frame that reports its touch as began, so can_save_value
    // must be set by then. The -1 test keeps a second finger from taking over a held dial.
    if (t.phase == vx::touch_phase::began && slider_finger_id == -1) {
      slider_finger_id = t.finger_id;
      if (player_obj) world().send_message(*player_obj, msg::do_not_move, slider_finger_id);
      // Recorded for the first claim only, so later presses are measured from that same height and
      // the value follows the finger's place on the screen, not the distance dragged since the
      // press.
      if (!touch_start) {
        start_pos_val = t.position.y;
        touch_start = true;
      }
    } else if (t.phase == vx::touch_phase::moved && t.finger_id == slider_finger_id) {
      final_change = start_pos_val - t.position.y;
      _value = value_at(t.position.y);
      value_change(_value);
      if (vx::game_object* gun = world().find_with_tag(tags::gun))
        world().send_message(*gun, msg::fov_radial_slider_value, _value);
    } else if ((t.phase == vx::touch_phase::ended || t.phase == vx::touch_phase::canceled) &&
               t.finger_id == slider_finger_id) {
      // The dial is free again; touches wait for the next press on it.
      release();
      // Leaving the loop matters: the claim is now -1, so a touch beginning later in the same list
      // would otherwise be taken without a press on the dial.
      return;
    }
  }
}

// A first press at the very bottom of the screen leaves nothing to measure against: the dial reads 0
// there instead of dividing by zero.
float radial_slider_zoom::value_at(float y) const {
  if (start_pos_val == 0) return 0;
  // With a first press at y 400, a finger at 300 reads 25 and one at 0 reads 100. Above 400 the
  // result is negative, which value_change does not draw.
  return full_value * (start_pos_val - y) / start_pos_val;
}

void radial_slider_zoom::release() {
  slider_finger_id = -1;
  can_save_value = false;
  if (player_obj) world().send_message(*player_obj, msg::now_move);
}

VX_REGISTER_COMPONENT(radial_slider_zoom)

}  // namespace game
