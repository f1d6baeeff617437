/*
 * Turns look input into a smoothed, limited rotation of the rig and moves the view camera on its
 * own local pose. Setters and messages only store values; the frame update then decays the kick,
 * advances the sway, moves the look and writes the rotation, while the physics step bobs and rolls
 * the camera. Start-up must come first, because both parts work from the rest poses it captures.
 * The gun shares this state: it writes sensitivity, sway and kick here, and reads back the
 * camera's turn and the movement direction.
 */
#include "game/weapons/FPSController.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/scalar.h"
#include "engine/physics/rigid_body.h"
#include "game/profile/vocabulary.h"

namespace game {

namespace {

/// The first camera on an active descendant, depth first. The rig itself is not searched: it turns,
/// while its camera bobs, and one object cannot do both.
vx::camera* first_camera_below(const vx::transform& rig) {
  // An inactive child is skipped together with everything below it, so a camera under a
  // switched-off branch is not picked.
  for (vx::transform* child : rig.children()) {
    const vx::game_object& o = child->object();
    if (!o.active_in_hierarchy()) continue;
    if (auto* found = o.get_component_in_children<vx::camera>()) return found;
  }
  return nullptr;
}

}  // namespace

// The strings are the names by which fields and messages are found. `Aim`, `Move`, `Jump` and
// `Boost` have no message name here.
void FPSController::describe(vx::type_builder<FPSController>& t) {
  t.field<&FPSController::motor>("motor")
      .field<&FPSController::mouseDirection>("mouseDirection")
      .field<&FPSController::FPSCamera>("FPSCamera")
      .field<&FPSController::FPSmain>("FPSmain")
      .field<&FPSController::GunView>("GunView")
      .field<&FPSController::sensitivityXMult>("sensitivityXMult")
      .field<&FPSController::sensitivityYMult>("sensitivityYMult")
      .field<&FPSController::sensitivityX>("sensitivityX")
      .field<&FPSController::sensitivityY>("sensitivityY")
      .field<&FPSController::minimumX>("minimumX")
      .field<&FPSController::maximumX>("maximumX")
      .field<&FPSController::minimumY>("minimumY")
      .field<&FPSController::maximumY>("maximumY")
      .field<&FPSController::delayMouse>("delayMouse")
      .field<&FPSController::noiseX>("noiseX")
      .field<&FPSController::noiseY>("noiseY")
      .field<&FPSController::Noise>("Noise")
      .field<&FPSController::rotationX>("rotationX")
      .field<&FPSController::rotationY>("rotationY")
      .field<&FPSController::rotationXtemp>("rotationXtemp")
      .field<&FPSController::rotationYtemp>("rotationYtemp")
      .field<&FPSController::originalRotation>("originalRotation")
      .field<&FPSController::noisedeltaX>("noisedeltaX")
      .field<&FPSController::noisedeltaY>("noisedeltaY")
      .field<&FPSController::stunY>("stunY")
      .field<&FPSController::breathHolderValtarget>("breathHolderValtarget")
      .field<&FPSController::breathHolderVal>("breathHolderVal")
      .field<&FPSController::direction>("direction")
      .field<&FPSController::rotationDif>("rotationDif")
      .field<&FPSController::lastRotation>("lastRotation")
      .field<&FPSController::localCameraPositionTemp>("localCameraPositionTemp")
      .field<&FPSController::localCameraRotationTemp>("localCameraRotationTemp")
      .field<&FPSController::localCameraRotationOffset>("localCameraRotationOffset")
      .message<&FPSController::Stun>(msg::Stun.str())
      .message<&FPSController::Holdbreath>(msg::Holdbreath.str())
      .message<&FPSController::HideGun>(msg::HideGun.str())
      .message<&FPSController::CameraForceRotation>(msg::CameraForceRotation.str());
}

// The value stays until the next call and `look()` adds it every frame, so a caller must pass zero
// when the input stops or the view goes on turning.
void FPSController::Aim(vx::vec2 look) { mouseDirection = look; }

// The direction is kept even without a motor, because the gun tilts its model by it.
void FPSController::Move(vx::vec3 move) {
  direction = move;
  if (motor) motor->inputMoveDirection = move;
}

void FPSController::Jump(bool jump) {
  if (motor) motor->inputJump = jump;
}

void FPSController::Boost(float factor) {
  if (motor) motor->boost = factor;
}

// Replaces a kick still fading rather than adding to it. `update()` decays before it applies, so a
// kick of 2 first shows as 1.9 degrees.
void FPSController::Stun(float kick) { stunY = kick; }

// Only the target changes here; the factor in use closes a tenth of the gap each frame, so from 1
// toward 0 it goes 0.9, 0.81 and so on.
void FPSController::Holdbreath(float factor) { breathHolderValtarget = factor; }

void FPSController::CameraForceRotation(vx::vec3 offset) { localCameraRotationOffset = offset; }

// Switches the camera component alone; its object stays as it is.
void FPSController::HideGun(bool visible) {
  if (GunView) GunView->set_enabled(visible);
}

// There is one wrap at most: with limits of -60 to 60, 370 becomes 10, while 350 is not wrapped
// and becomes 60.
float FPSController::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return vx::clamp(angle, min, max);
}

void FPSController::start() {
  // A camera that was set beforehand wins over the search.
  if (!FPSCamera) FPSCamera = first_camera_below(transform());
  if (FPSCamera) {
    localCameraPositionTemp = FPSCamera->transform().local_position();
    localCameraRotationTemp = FPSCamera->transform().local_rotation();
  } else {
    vx::report_misuse("FPSController on \"" + object().name() +
                          "\" has no camera below it and no FPSCamera set; the view turns but does not bob or roll",
                      "set FPSCamera, or put the view camera below the rig");
  }
  // `look()` divides by this value. The negated test also catches NaN, which a plain "at most 0"
  // would let through.
  if (!(delayMouse > 0)) {
    vx::report_misuse("FPSController on \"" + object().name() + "\": delayMouse must be above 0 (was " +
                          std::to_string(delayMouse) + "); using 1, no smoothing",
                      "set delayMouse to 1 or more");
    delayMouse = 1;
  }
  // Replaces any motor set before. It is null when this object has none, so every use of `motor`
  // tests it first.
  motor = object().get_component<CharacterMotor>();
  // The look owns the rig's rotation; contacts must not spin it.
  if (auto* body = object().get_component<vx::rigid_body>()) body->freeze_rotation = true;
  // Taken from the object that will be turned, so a look of zero yaw and pitch leaves it facing as
  // it was placed.
  originalRotation = turned().local_rotation();
}

void FPSController::update() {
  const float dt = world().delta_time();
  // Closes the gap in proportion to frame time: a boost of 3 with a frame of 0.02 s drops by 0.04
  // to 2.96.
  if (motor) motor->boost += (1 - motor->boost) * dt;
  stunY += (0 - stunY) / 20;
  // The sway has to be advanced before the look, which adds the new offsets to its targets.
  sway();
  look();

  // Positive pitch and kick turn about the left axis, which in this left-handed world tilts the view up.
  turned().set_local_rotation(originalRotation * vx::quat::angle_axis(rotationX, vx::vec3::up()) *
                              vx::quat::angle_axis(rotationY + stunY, vx::vec3::left()));
  breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;

  if (FPSCamera) {
    // Plain differences of the 0..360 readings: a turn across 0 reports a jump of nearly 360.
    vx::vec3 now = FPSCamera->transform().euler_angles();
    // The difference must be taken before `lastRotation` is overwritten, or it would always be
    // zero.
    rotationDif = now - lastRotation;
    lastRotation = now;
  }
}

void FPSController::sway() {
  // Switching the sway off clears the offsets at once, so no leftover drift is added to the look
  // targets.
  if (!Noise) {
    noisedeltaX = 0;
    noisedeltaY = 0;
    return;
  }
  const float scale = world().time_scale();
  const float time = world().time();
  const int r1 = vx::rng().range(-10, 9);
  const int r2 = vx::rng().range(-10, 9);
  // Each offset moves a hundredth of the way to a fresh random target. With `noiseX` 0.1, a cosine
  // of 1 and a draw of 5 the target is 0.1, so an offset of 0 becomes 0.001. A time scale of 0
  // freezes it.
  noisedeltaX += scale * (noiseX * std::cos(time) * static_cast<float>(r1) / 5 - noisedeltaX) / 100;
  noisedeltaY += scale * (noiseY * std::sin(time) * static_cast<float>(r2) / 5 - noisedeltaY) / 100;
}

void FPSController::look() {
  const float scale = world().time_scale();
  // Sway goes into the targets and not just the picture, so it really moves the aim. Input of 0.2
  // at sensitivity 15 and multiplier 1 adds 3 degrees.
  rotationXtemp += mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal;
  rotationYtemp += mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal;
  // With a divisor of 3 and normal time, a gap of 9 degrees closes by 3, then by 2. At time scale
  // 0 the view stands still.
  rotationX += (rotationXtemp - rotationX) / delayMouse * scale;
  rotationY += (rotationYtemp - rotationY) / delayMouse * scale;
  // After a full turn the view and its target are zeroed together; resetting the view alone would
  // leave the target a whole turn away and spin the view after it.
  if (rotationX >= 360 || rotationX <= -360) {
    rotationX = 0;
    rotationXtemp = 0;
  }
  // The pitch target is limited as well, so a long drag past the limit does not store up pitch;
  // the yaw target is not.
  rotationX = ClampAngle(rotationX, minimumX, maximumX);
  rotationY = ClampAngle(rotationY, minimumY, maximumY);
  rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);
}

void FPSController::fixed_update() {
  if (!motor || !FPSCamera) return;
  const float step = world().clock().fixed_delta_time();
  const float time = world().time();
  // The speed is halved first, so the quick bob starts above a real speed of 6 and the slow one
  // above 2.
  const float speed = motor->velocity().length() * 0.5f;
  float f = 0;
  float amp = 1;
  if (speed > 3) {
    f = 1.8f;
    amp = 2;
  } else if (speed > 1) {
    f = 1;
  }

  // Fades before it is used: with a step of 0.02 s a roll of 20 degrees is down to 18.8 in the
  // first step.
  localCameraRotationOffset = vx::lerp(localCameraRotationOffset, vx::vec3{}, 3 * step);
  vx::transform& cam = FPSCamera->transform();
  // At rest `f` is 0, so the sine is 0 and the cosine 1: the bob becomes a steady lift of 0.3 and
  // the camera does not swing.
  const vx::vec3 bob{amp * std::sin(f * 5 * time) * 0.2f, amp * std::cos(f * 10 * time) * 0.3f, 0};
  cam.set_local_position(vx::lerp(cam.local_position(), localCameraPositionTemp + bob, 3 * step));
  // The offset is added to the rest rotation, not to the current one, so repeated steps cannot
  // pile it up.
  const vx::quat rest = vx::quat::euler(vx::euler_angles(localCameraRotationTemp) + localCameraRotationOffset);
  cam.set_local_rotation(vx::slerp(cam.local_rotation(), rest, 3 * step));
}

// Resolved on every call, while `originalRotation` is captured once; the object must stay the same
// after start-up for the two to match.
vx::transform& FPSController::turned() {
  if (vx::game_object* main = FPSmain.get()) return main->transform();
  return transform();
}

VX_REGISTER_COMPONENT(FPSController)

}  // namespace game
