// The first mission's walk through the controls: look, press the zoom button, set the zoom, aim and
// shoot. The controls themselves advance it by message; it swaps its instruction panels and keeps the
// step in the profile's "tut", so it runs once per installation and resumes where it was left.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// On the tutorial panel (tag "tutorial"). Step values of "tut": 0 not started, 1 look, 2 press zoom,
/// 3 set zoom, 4 aim and shoot, 5 done.
class tutorial : public vx::behaviour {
  VX_COMPONENT(tutorial)

 public:
  static constexpr int not_started = 0;
  static constexpr int look_step = 1;
  static constexpr int zoom_button_step = 2;
  static constexpr int zoom_step = 3;
  static constexpr int aim_step = 4;
  static constexpr int done = 5;

  /// True from the tutorial's first step until it completes; the waypoint chasers stand still meanwhile.
  static inline bool is_tut_running = false;

  // ---- configured
  vx::ref<vx::game_object> move_tut_panel;
  vx::ref<vx::game_object> zoom_btn_panel;
  vx::ref<vx::game_object> zoom_tut_panel;
  vx::ref<vx::game_object> aim_tut_panel;
  vx::ref<vx::game_object> shoot_tut_panel;

  /// On a fresh profile: the look panel, step 1, the tutorial running. Later starts leave everything.
  void start() override;

  /// The first look is done: ask for the zoom button.
  void Zoom_tut();
  /// The zoom button was pressed: ask for the zoom setting.
  void zoom_move_tut();
  /// The zoom is set: ask to aim at a soldier, and send the hint markers to them.
  void shoot_tut();
  /// The crosshair rests on a soldier: ask for the shot.
  void shoot_enemy();
  /// A shot was fired: the tutorial is over for good.
  void complete_tut();
  /// Kept for senders of the look step's name; the look step needs nothing from it.
  void move_tut() {}

 private:
  void show_only(const vx::ref<vx::game_object>& panel);
};

}  // namespace game
