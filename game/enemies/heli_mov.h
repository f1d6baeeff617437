// A helicopter flight model on the physics engine: lift that fades with height, a small steady forward push,
// yaw from the turn input, and the body tilted into its turns and its pitch. Nothing in the game sets its
// engine force or turn input, so a body carrying it flies only as its template data lets it.
#pragma once
#include "engine/core/reflect.h"
#include "engine/math/vec.h"

namespace vx {
class rigid_body;
class ui_text;
}  // namespace vx

namespace game {

/// Runs once per physics step on the helicopter body `HelicopterModel`.
class heli_mov : public vx::behaviour {
  VX_COMPONENT(heli_mov)

 public:
  /// Turn input past which the helicopter turns hard.
  static constexpr float hard_turn_input = 0.9f;
  static constexpr float hard_turn_force = 10;
  static constexpr float hard_turn_torque = 5000;

  /// Editor: the body that forces act on and that is tilted.
  vx::ref<vx::rigid_body> HelicopterModel;
  /// Editor: turn input copied into the input each step.
  float right_left_val = 0;
  float TurnForce = 3;
  float ForwardForce = 10;
  float ForwardTiltForce = 20;
  float TurnTiltForce = 30;
  /// Height at which lift fades to zero.
  float EffectiveHeight = 100;
  /// Editor: shows the engine force; optional.
  vx::ref<vx::ui_text> engine_force_text;
  float turnTiltForcePercent = 1.5f;
  /// Smoothed backward input.
  float factor_y = 0;
  /// Input: x = turn, y = forward.
  vx::vec2 hMove;
  /// Smoothed roll (x) and pitch (y).
  vx::vec2 hTilt;
  /// Smoothed yaw torque.
  float hTurn = 0;
  /// `TurnForce` as it was at start-up.
  float intial_turn_force = 0;
  /// Touching something: movement and tilt are skipped.
  bool IsOnGround = true;

  float EngineForce() const { return engine_force_; }
  /// Sets the lift per unit mass and shows it.
  void set_EngineForce(float force);

  void start() override;
  void fixed_update() override;
  void on_collision_enter(const vx::collision&) override { IsOnGround = true; }

 private:
  void lift(vx::rigid_body& body);
  void move(vx::rigid_body& body, float step);
  void tilt(vx::rigid_body& body, float t);
  void pitch(vx::rigid_body& body, float f, float t);

  float engine_force_ = 0;
};

}  // namespace game
