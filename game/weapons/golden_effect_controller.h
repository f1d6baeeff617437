// The golden bullet's flight: the slow motion, the path to the hit point, the killing impact and the
// hand-off of the kill camera back to the player. It also owns the flag that freezes the enemy meanwhile.
#pragma once
#include "engine/anim/animation.h"
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace game {

/// On the golden bullet template's root; the rifle spawns it and tells it where the shot landed.
class golden_effect_controller : public vx::behaviour {
  VX_COMPONENT(golden_effect_controller)

 public:
  /// The kill camera is running; soldiers, agents and waypoint chasers stand still while it is set.
  static inline bool is_golden_bullet = false;

  /// The kill camera, a child of the bullet carrying the clip "cam_anim1" (editor).
  vx::ref<vx::game_object> cam_object;
  /// The hit point.
  vx::vec3 final_target;
  /// The object hit.
  vx::ref<vx::game_object> final_gb;
  /// The flight has begun.
  bool start_movement = false;
  /// The scope overlay (tagged "zoom_panel"), hidden while the effect runs.
  vx::ref<vx::game_object> zoom_panel;
  /// The camera's animation.
  vx::ref<vx::animation> cam_anim;
  /// Flight progress, 0 at the muzzle and 1 at the hit point.
  float speed_lerper = 0;
  /// Flight duration in game seconds.
  float time_of_lerper = 0;
  /// Where the bullet stood when the flight began.
  vx::vec3 start_position;

  /// Freezes the enemy, slows time and hides the scope as the bullet is spawned.
  void awake() override;
  /// Prepares the flight from the camera clip's length.
  void start() override;
  /// Flies toward the hit point while time runs, easing the slow motion deeper.
  void update() override;
  /// A bullet that goes away before its impact gives normal time and the enemy back.
  void on_disable() override;

  /// Stores the hit point and turns the bullet toward it.
  void set_final_target(vx::vec3 target);
  /// Stores the object hit, unless it is empty.
  void set_final_gb(vx::ref<vx::game_object> hit);
  /// Begins the flight.
  void start_moving();
  /// Cross-fades the camera's animation to "cam_anim1".
  void start_cam_animation();
  /// Tells every living soldier to stop where it is.
  void stop_all_enemies();
  /// The impact: damage when the target is still a living soldier, normal time, the camera sent home.
  void manipulate_final_effect();
  /// Detaches the kill camera, stops its animation and starts it flying back to the player.
  void stop_cam_nullparent();

 private:
  void prepare_flight();
  void show_zoom_panel();

  bool prepared_ = false;
  /// The impact has run or the effect was cut short; nothing is left to restore.
  bool finished_ = false;
};

}  // namespace game
