// The player's first-person camera rig: turns the view from look input with smoothing and limits, sways
// it while the scope is up, applies and decays the shot kick, bobs and rolls the view camera, and
// reports how far the camera turned each frame (the guns lag their models behind fast turns with it).
#pragma once
#include "engine/core/reflect.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"
#include "game/weapons/CharacterMotor.h"

namespace game {

/// Sits below the player's root object; the guns find it among their root's descendants. Reached by
/// name with "Stun", "Holdbreath", "HideGun" and "CameraForceRotation".
class FPSController : public vx::behaviour {
  VX_COMPONENT(FPSController)

 public:
  /// The rig's character motor (found at start); only its speed and boost factor matter here.
  vx::ref<CharacterMotor> motor;
  /// Look input of this frame, written by the drag panel.
  vx::vec2 mouseDirection;
  /// Camera whose local pose is bobbed and rolled; defaults to the first camera below the rig.
  vx::ref<vx::camera> FPSCamera;
  /// Object turned by the look; the rig itself when unset.
  vx::ref<vx::game_object> FPSmain;
  /// Camera that HideGun switches on and off; optional.
  vx::ref<vx::camera> GunView;
  /// Look sensitivity multipliers, written every frame by the active gun.
  float sensitivityXMult = 1;
  float sensitivityYMult = 1;
  /// Base look sensitivity.
  float sensitivityX = 15;
  float sensitivityY = 15;
  /// Yaw limits in degrees.
  float minimumX = -360;
  float maximumX = 360;
  /// Pitch limits in degrees.
  float minimumY = -60;
  float maximumY = 60;
  /// Look smoothing divisor: each frame the view covers 1/delayMouse of the way to its target.
  float delayMouse = 3;
  /// Scope-sway amplitudes.
  float noiseX = 0.1f;
  float noiseY = 0.1f;
  /// Scope sway on; written every frame by the active gun (on while zoomed).
  bool Noise = false;
  /// Smoothed yaw and pitch in degrees.
  float rotationX = 0;
  float rotationY = 0;
  /// Target yaw and pitch in degrees.
  float rotationXtemp = 0;
  float rotationYtemp = 0;
  /// Local rotation of the turned object at start-up; the look is applied on top of it.
  vx::quat originalRotation;
  /// Current sway offsets.
  float noisedeltaX = 0;
  float noisedeltaY = 0;
  /// Pitch kick in degrees; loses a twentieth every frame.
  float stunY = 0;
  /// Breath-hold factor on the sway: target and smoothed value.
  float breathHolderValtarget = 1;
  float breathHolderVal = 1;
  /// Last movement direction given to Move; its x tilts the weapon model.
  vx::vec3 direction;
  /// Change of the camera's world Euler angles since the previous frame.
  vx::vec3 rotationDif;
  /// Camera world Euler angles of the previous frame.
  vx::vec3 lastRotation;
  /// Camera local position at start-up: the rest position of the bob.
  vx::vec3 localCameraPositionTemp;
  /// Camera local rotation at start-up: the rest rotation of the roll.
  vx::quat localCameraRotationTemp;
  /// Extra camera pitch/yaw/roll in degrees; fades out every physics step.
  vx::vec3 localCameraRotationOffset;

  /// Sets the look input of this frame.
  void Aim(vx::vec2 look);
  /// Stores the movement direction and hands it to the motor.
  void Move(vx::vec3 move);
  /// Hands the jump request to the motor.
  void Jump(bool jump);
  /// Sets the motor's boost factor.
  void Boost(float factor);
  /// Kicks the view up by `kick` degrees; the kick then decays by itself.
  void Stun(float kick);
  /// Sets the breath-hold factor the sway eases toward (0 = steady, 1 = full sway).
  void Holdbreath(float factor);
  /// Rolls, pitches or yaws the camera by these Euler degrees; the offset then fades out.
  void CameraForceRotation(vx::vec3 offset);
  /// True shows the gun camera, false hides it; nothing happens without one.
  void HideGun(bool visible);
  /// `angle` brought once into -360..360, then clamped to [min, max].
  static float ClampAngle(float angle, float min, float max);

  /// Finds the camera and motor, captures the rest poses and keeps a physics body from tipping the rig.
  void start() override;
  /// The look: kick decay, sway, smoothing, limits, turning, breath and the camera's turn report.
  void update() override;
  /// The camera bob and roll.
  void fixed_update() override;

 private:
  /// Advances the scope sway offsets (zero while the sway is off).
  void sway();
  /// Moves the look targets and the smoothed look, within the limits.
  void look();
  /// The object the look turns: FPSmain, else the rig.
  vx::transform& turned();
};

}  // namespace game
