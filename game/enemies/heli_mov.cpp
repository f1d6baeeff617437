/*
 * Each physics step copies the input, applies lift, and then, unless the body is on the ground,
 * adds thrust and yaw and sets the tilt directly on the model. The smoothed values `hTurn`,
 * `hTilt` and `factor_y` carry over between steps, so the order of move() and tilt() and the step
 * length shape the motion.
 */
#include "game/enemies/heli_mov.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/scalar.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_text.h"

namespace game {

namespace {

/// An angle in degrees, as the shortest signed turn from zero.
float signed_angle(float degrees) {
  // The remainder keeps its sign, so both ends need folding: 350 becomes -10 and -200 becomes 160.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

}  // namespace

void heli_mov::describe(vx::type_builder<heli_mov>& t) {
  t.field<&heli_mov::HelicopterModel>("HelicopterModel")
      .field<&heli_mov::right_left_val>("right_left_val")
      .field<&heli_mov::TurnForce>("TurnForce")
      .field<&heli_mov::ForwardForce>("ForwardForce")
      .field<&heli_mov::ForwardTiltForce>("ForwardTiltForce")
      .field<&heli_mov::TurnTiltForce>("TurnTiltForce")
      .field<&heli_mov::EffectiveHeight>("EffectiveHeight")
      .field<&heli_mov::engine_force_text>("engine_force_text")
      .field<&heli_mov::turnTiltForcePercent>("turnTiltForcePercent")
      .field<&heli_mov::IsOnGround>("IsOnGround");
}

void heli_mov::set_EngineForce(float force) {
  engine_force_ = force;
  if (engine_force_text) engine_force_text->text = "Engine value [ " + std::to_string(static_cast<int>(force)) + " ] ";
}

// Saved before the first step, because move() overwrites `TurnForce` in a hard turn and restores
// it from this copy.
void heli_mov::start() { intial_turn_force = TurnForce; }

void heli_mov::fixed_update() {
  if (!HelicopterModel) return;
  vx::rigid_body& body = *HelicopterModel;
  const float step = world().delta_time();
  // The forward input is the step length itself: at 0.02 seconds and a `ForwardForce` of 10, the
  // push is 0.2 per unit of mass.
  hMove = {right_left_val, step};
  lift(body);
  if (IsOnGround) return;
  move(body, step);
  tilt(body, step);
}

void heli_mov::lift(vx::rigid_body& body) {
  const float h = body.position().y;
  // At height 25 with an `EffectiveHeight` of 100, three quarters of the engine force remains; at
  // or below zero height all of it acts.
  const float force = vx::lerp(0, engine_force_, 1 - vx::clamp01(h / EffectiveHeight));
  body.add_force(body.transform().up() * (force * body.mass));
}

void heli_mov::move(vx::rigid_body& body, float step) {
  const vx::vec3 up = body.transform().up();
  const float turn = vx::lerp(hMove.x, hMove.x * (turnTiltForcePercent - std::abs(hMove.y)), std::max(0.0f, hMove.y));
  // `TurnForce` sets both the target and the speed of approach: at 3 with a 0.02 step, the yaw
  // closes 6 percent of the gap.
  hTurn = vx::lerp(hTurn, TurnForce * turn, step * TurnForce);
  body.add_torque(up * (hTurn * body.mass));
  body.add_force(body.transform().forward() * std::max(0.0f, ForwardForce * hMove.y * body.mass));
  if (std::abs(hMove.x) > hard_turn_input) {
    // Takes effect in the next step's smoothing, since this step's yaw is already applied; the
    // extra torque below acts at once and is not scaled by mass.
    TurnForce = hard_turn_force;
    body.add_torque(up * (hMove.x > 0 ? hard_turn_torque : -hard_turn_torque));
  } else {
    TurnForce = intial_turn_force;
  }
}

void heli_mov::tilt(vx::rigid_body& body, float t) {
  vx::transform& model = body.transform();
  hTilt.x = vx::lerp(hTilt.x, hMove.x * TurnTiltForce, t);
  hTilt.y = vx::lerp(hTilt.y, hMove.y * ForwardTiltForce, t);
  if (hMove.y > 0) {
    model.set_local_euler_angles({0, model.local_euler_angles().y, -hTilt.x});
  } else if (hMove.y < 0) {
    pitch(body, vx::move_towards(factor_y, hMove.y, t * 1000), t);
  }
  if (!(hMove.y >= 0 && factor_y != 0)) {
    const vx::vec3 a = model.local_euler_angles();
    if ((a.x == 0 && a.y == 0 && a.z == 0) || hMove.y < 0) return;
  }
  // The pitch input decays by 1.5 per second, so a value of -1 needs about two thirds of a second
  // to reach zero. Levelling waits until then.
  pitch(body, vx::move_towards(factor_y, 0, t * 1.5f), t);
  if (factor_y != 0) return;
  // Level out: all three angles together turn back toward zero, by at most 5 degrees per step.
  const vx::vec3 a = model.local_euler_angles();
  // Signed angles make the turn take the short way: 350 is treated as -10 and rises to zero
  // instead of unwinding through 350 degrees.
  const vx::vec3 from{signed_angle(a.x), signed_angle(a.y), signed_angle(a.z)};
  model.set_local_euler_angles(vx::move_towards(from, vx::vec3{}, 5));
}

// Stores the pitch input and eases the pitch toward its scaled angle, for example -20 for an input
// of -1 at the default force. The current yaw is kept, and the roll comes from `hTilt.x`, so
// tilt() must update that first.
void heli_mov::pitch(vx::rigid_body& body, float f, float t) {
  vx::transform& model = body.transform();
  factor_y = f;
  hTilt.y = vx::lerp(hTilt.y, f * ForwardTiltForce, t);
  model.set_local_euler_angles({hTilt.y, model.local_euler_angles().y, -hTilt.x});
}

VX_REGISTER_COMPONENT(heli_mov)

}  // namespace game
