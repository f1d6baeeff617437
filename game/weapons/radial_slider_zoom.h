// The radial zoom dial: a press on it takes a finger, whose vertical drag sets a value of 0 to 100 that
// is drawn as a radial fill and sent to the rifle; while it is held the look ignores that finger.
#pragma once
#include "engine/core/reflect.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_image.h"

namespace game {

/// On the dial's UI element.
class radial_slider_zoom : public vx::behaviour, public vx::pointer_down_handler {
  VX_COMPONENT(radial_slider_zoom)

 public:
  /// The value that fills the dial's whole sweep.
  static constexpr float full_value = 100;
  /// How far round the dial sweeps, in degrees.
  static constexpr float sweep_degrees = 155;

  /// The radially filled image that draws the value.
  vx::ref<vx::ui_image> _bar;
  /// The knob, turned about z with the value.
  vx::ref<vx::transform> button;
  /// The dial's value: 0 at the first press's height, 100 at the bottom edge of the screen.
  float _value = 0;
  /// A press began on the dial.
  bool can_save_value = false;
  /// The finger holding the dial; -1 for none.
  int slider_finger_id = -1;
  /// Screen y of the very first press, from which every drag is measured.
  float start_pos_val = 0;
  /// `start_pos_val` minus the holding finger's current y.
  float final_change = 0;
  /// `start_pos_val` has been recorded (never cleared).
  bool touch_start = false;
  /// The object tagged "Player" (found at start), told which finger the dial owns.
  vx::ref<vx::game_object> player_obj;

  /// A press on the dial: the dial follows touches from now until its finger lifts.
  void OnPointerDown(const vx::pointer_event& e);
  /// Draws `v` on the bar and the knob; values outside 0 (included) to 100 (excluded) are not drawn.
  void value_change(float v);
  /// Does nothing.
  void not_move_at_this_id(int finger_id);

  void on_pointer_down(const vx::pointer_event& e) override { OnPointerDown(e); }
  /// Finds the player.
  void start() override;
  /// Follows the dial's finger, after the frame's other work.
  void late_update() override;

 private:
  /// The dial's value for a finger at screen height `y`.
  float value_at(float y) const;
  /// Gives the finger back to the look.
  void release();
};

}  // namespace game
