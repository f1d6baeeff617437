// The main touch look on the player: pans the view to the level's starting direction, pauses on the
// mission objective, then turns the player with one finger at a time, finer through the scope.
#pragma once
#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "game/mission/InGameGUI.h"

namespace game {

/// On the player object (tag "Player"). Receives "do_not_move", "now_move",
/// "currently_gun_zoom_cam_active" and the delayed call "make_tut_call".
class MouseLook : public vx::behaviour {
  VX_COMPONENT(MouseLook)

 public:
  /// Which axes a drag turns; only MouseXAndY turns the view.
  enum RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

  /// Fastest the opening pan turns the target yaw, in degrees per second.
  static constexpr float pan_speed = 300;
  /// Look sensitivity is the camera's field of view divided by this, in degrees per pixel.
  static constexpr float fov_per_sensitivity = 600;
  /// Seconds between the first look of the tutorial's look step and its zoom prompt.
  static constexpr float tutorial_prompt_delay = 1.5f;

  /// The look-sensitivity setting, written by `sensitivity_value`.
  static inline float sensitivity = 1;

  /// Shown when the opening pan ends.
  vx::ref<vx::game_object> mission_objective_panel;
  /// One of RotationAxes.
  int axes = MouseXAndY;
  /// Degrees per pixel of drag; recomputed on every drag frame.
  float sensitivityX = 15;
  float sensitivityY = 15;
  /// Yaw clamp of the smoothed angle.
  float minimumX = -360;
  float maximumX = 360;
  /// Pitch clamp of the smoothed angle.
  float minimumY = -60;
  float maximumY = 60;
  /// Smoothed pitch and yaw in degrees.
  float rotationY = 0;
  float rotationX = 0;
  /// Target yaw and pitch in degrees.
  float rotationXtemp = 0;
  float rotationYtemp = 0;
  /// Hand-shake amplitudes.
  float noiseX = 0.1f;
  float noiseY = 0.1f;
  /// Current shake offsets.
  float noisedeltaX = 0;
  float noisedeltaY = 0;
  /// The opening pan is over and the level's limits apply.
  bool is_flag_ignore_limit = false;
  /// Yaw at which the opening pan ends.
  float start_x_rot_value = 35;
  /// The level's limits for the look targets.
  float x_max_limit = 0;
  float x_min_limit = 0;
  float y_min_limit = 0;
  float y_max_limit = 0;
  /// The HUD on the object tagged "ingamegui".
  vx::ref<InGameGUI> gui_script;
  /// While this object is active, touches do not turn the view.
  vx::ref<vx::game_object> slider_obj;
  /// Finger owned by the radial zoom dial; the look ignores it.
  int slider_finger_id_not_move = -1;
  /// Finger that turns the view; -1 when none.
  int slider_finger_id = -1;
  /// The scope camera, used while zoomed.
  vx::ref<vx::camera> cam_scope_zoom;
  /// The tutorial's first-look prompt has been scheduled.
  bool once = false;

  /// The dial holds `finger_id`: the look ignores it.
  void do_not_move(int finger_id);
  /// The dial let its finger go.
  void now_move();
  /// The scope camera object announced itself.
  void currently_gun_zoom_cam_active(vx::ref<vx::game_object> scope_camera);
  /// Asks the tutorial for its zoom step.
  void make_tut_call();

  /// Takes the level's look limits and opens them for the pan.
  void start() override;
  /// The pan, then the touch look; after the frame's other work, so the scope state is current.
  void late_update() override;

  /// Degrees the view turns for one pixel of drag at the present zoom (0 without a camera to look
  /// through). The bot and the screen report ask this instead of repeating the formula.
  float degrees_per_drag_pixel() const;

 private:
  /// One frame of the opening pan; pauses on the objective when it arrives.
  void pan();
  /// One frame of the touch look.
  void touch_look();
  /// Turns the view by one move of the look finger.
  void turn(vx::vec2 drag);
  /// Advances the smoothed angles toward their targets and clamps them.
  void smooth();
  /// Keeps the look targets within the level's limits.
  void clamp_targets();
  /// Whether the finger's press landed on a control other than the look area.
  bool pressed_on_control(int finger_id) const;
  /// The camera whose field of view sets the turn rate, or null.
  vx::camera* look_camera() const;
};

}  // namespace game
