// The first-person camera rig: start-up, look smoothing and limits, kick, sway, bob, roll and the
// operations the guns reach it by.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/math/quat.h"
#include "engine/math/scalar.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/weapons/CharacterMotor.h"
#include "game/weapons/FPSController.h"

namespace {

// Many expected values below assume this step: at time scale 1 it moves the look a third of the
// remaining way, and it sets how much of a motor boost relaxes per frame. Changing it means
// recomputing those numbers.
constexpr float frame = 1.0f / 60.0f;
/// Where the view camera rests on the rig.
const vx::vec3 eye{0, 1.6f, 0};

/// Degrees between a rotation and no rotation at all.
float turn_of(vx::quat q) { return vx::angle(q, vx::quat::identity()); }

/// A fresh world holding a rig, a head object below it and the view camera on the head.
struct rig_scene {
  // Passing false builds a rig without a CharacterMotor, so a test can check that the controller
  // also runs with no motor to ask.
  explicit rig_scene(bool with_motor = true)
      : rig(world.create_object("rig")),
        head(world.create_object("head", &rig.transform())),
        view(world.create_object("view", &head.transform())),
        control(equip(with_motor)) {}

  /// Steps one frame with this look input, then clears it as the drag panel does when the finger rests.
  void drag(vx::vec2 look) {
    // The look input stays in force until replaced, so it is cleared after the step. Otherwise
    // later plain steps would keep pushing the target on, and tests that watch the view settle
    // towards a fixed target would fail.
    control.Aim(look);
    world.step(frame);
    control.Aim({});
  }

  // Declaration order matters here, because members are initialised in this order whatever the
  // initialiser list says. The world must exist before the objects it creates, and control must
  // come last because equip() uses both rig and view.
  vx::runtime world;
  vx::game_object& rig;
  vx::game_object& head;
  vx::game_object& view;
  game::FPSController& control;

 private:
  game::FPSController& equip(bool with_motor) {
    // The rest position has to be in place before the first step, when the controller captures the
    // camera's local pose and then offsets the camera from it.
    view.transform().set_local_position(eye);
    view.add_component<vx::camera>();
    if (with_motor) rig.add_component<game::CharacterMotor>();
    return rig.add_component<game::FPSController>();
  }
};

// Three cameras compete here: one on the rig itself, one two levels down under arm, and one on a
// direct child created later. A breadth-first search would pick "other" and a search that includes
// the rig would pick rig_camera, so only a depth-first search below the rig yields sight_camera.
TEST(FPSController_start, takes_the_first_camera_below_the_rig_and_captures_the_rest_poses) {
  vx::runtime world;
  vx::game_object& rig = world.create_object("rig");
  // A start rotation other than identity shows that looking is applied on top of originalRotation.
  // With no look input the rig must still face 30 degrees after the first step.
  rig.transform().set_local_rotation(vx::quat::euler(0, 30, 0));
  auto& body = rig.add_component<vx::rigid_body>();
  body.is_kinematic = true;
  body.use_gravity = false;
  auto& motor = rig.add_component<game::CharacterMotor>();
  auto& rig_camera = rig.add_component<vx::camera>();
  vx::game_object& arm = world.create_object("arm", &rig.transform());
  vx::game_object& sight = world.create_object("sight", &arm.transform());
  // The sight gets a position and a roll of its own so that the captured rest pose can be told
  // apart from default values.
  sight.transform().set_local_position({0.1f, 1.5f, 0.2f});
  sight.transform().set_local_rotation(vx::quat::euler(0, 0, 5));
  auto& sight_camera = sight.add_component<vx::camera>();
  world.create_object("other", &rig.transform()).add_component<vx::camera>();
  auto& c = rig.add_component<game::FPSController>();

  world.step(frame);

  EXPECT_EQ(c.FPSCamera.get(), &sight_camera) << "depth first, the rig's own camera not counted";
  EXPECT_NE(c.FPSCamera.get(), &rig_camera);
  EXPECT_EQ(c.localCameraPositionTemp, (vx::vec3{0.1f, 1.5f, 0.2f}));
  EXPECT_EQ(c.localCameraRotationTemp, vx::quat::euler(0, 0, 5));
  EXPECT_EQ(c.motor.get(), &motor);
  EXPECT_TRUE(body.freeze_rotation);
  EXPECT_EQ(c.originalRotation, vx::quat::euler(0, 30, 0));
  EXPECT_LT(vx::angle(rig.transform().local_rotation(), vx::quat::euler(0, 30, 0)), 1e-3f)
      << "no look yet: the rig keeps its start rotation";
}

TEST(FPSController_start, keeps_a_camera_given_by_the_scene) {
  rig_scene s;
  auto& scope = s.world.create_object("scope", &s.rig.transform()).add_component<vx::camera>();
  // The camera is assigned before the first step. The view camera under the head is still there to
  // be found, so a start-up search that ignored an existing value would replace scope with it.
  s.control.FPSCamera = scope;
  s.world.step(frame);
  EXPECT_EQ(s.control.FPSCamera.get(), &scope);
}

// Covers both set-up faults at once: neither may stop the update. With delayMouse at 0 the yaw
// goes straight to its target of 30 instead of dividing by zero, and three steps must still log
// just two errors, one per fault.
TEST(FPSController_start, names_a_missing_camera_and_a_smoothing_divisor_that_cannot_divide) {
  vx::log_capture log;
  vx::runtime world;
  vx::game_object& rig = world.create_object("bare rig");
  auto& c = rig.add_component<game::FPSController>();
  c.delayMouse = 0;
  c.rotationXtemp = 30;
  world.step_frames(3, frame);

  EXPECT_TRUE(log.contains("\"bare rig\" has no camera below it"));
  EXPECT_TRUE(log.contains("delayMouse must be above 0"));
  EXPECT_EQ(log.count(vx::log_level::error), 2) << "said once, not every frame";
  EXPECT_FLOAT_EQ(c.rotationX, 30) << "the look still works, without smoothing";
}

// The kick turns the object named by FPSmain, or the rig itself when that is unset. The other
// object must stay at identity, since turning both would double the tilt seen by the camera.
TEST(FPSController_look, a_positive_kick_tilts_the_view_up_whichever_object_is_turned) {
  for (bool turn_head : {false, true}) {
    SCOPED_TRACE(turn_head ? "FPSmain = head" : "rig turned");
    rig_scene s;
    if (turn_head) s.control.FPSmain = s.head.self();
    s.world.step(frame);
    s.world.send_message(s.rig, "Stun", 10.0f);
    s.world.step(frame);

    // The decay runs before the kick is applied, so the first frame after Stun already shows 9.5
    // degrees rather than 10, and the view's forward vector rises to sin(9.5 degrees), about
    // 0.165.
    const float kick = 10.0f * 19 / 20;
    EXPECT_NEAR(s.view.transform().forward().y, std::sin(kick * vx::deg2rad), 1e-4f);
    vx::game_object& still = turn_head ? s.rig : s.head;
    vx::game_object& turned = turn_head ? s.head : s.rig;
    EXPECT_LT(turn_of(still.transform().local_rotation()), 1e-4f);
    EXPECT_NEAR(turn_of(turned.transform().local_rotation()), kick, 1e-3f);
  }
}

TEST(FPSController_look, a_kick_keeps_nineteen_twentieths_every_frame) {
  rig_scene s;
  s.world.step(frame);
  s.control.Stun(10);
  s.world.step_frames(20, frame);
  // 10 * 0.95^20 is about 3.585. The decay is counted in frames.
  EXPECT_NEAR(s.control.stunY, 3.585f, 1e-3f);
}

// Smoothing follows scaled time: half speed halves the share covered per frame, and a paused game
// covers nothing. The target itself is not scaled, so input of 2 gives 30 degrees in all three
// cases, even while paused.
TEST(FPSController_look, covers_a_share_of_the_way_that_scales_with_time) {
  struct smoothing_case {
    float time_scale;
    float share;  // of the remaining way, per frame
  };
  for (smoothing_case k : {smoothing_case{1, 1.0f / 3}, smoothing_case{0.5f, 1.0f / 6}, smoothing_case{0, 0}}) {
    SCOPED_TRACE(k.time_scale);
    rig_scene s;
    s.world.set_time_scale(k.time_scale);
    s.drag({2, 0});  // a target 30 degrees to the right
    ASSERT_FLOAT_EQ(s.control.rotationXtemp, 30);
    float expected = 30 * k.share;
    for (int f = 0; f < 3; ++f) {
      EXPECT_NEAR(s.control.rotationX, expected, 1e-4f) << "frame " << f;
      // Euler angles may be read back in another full turn, so delta_angle turns the reading into
      // a signed angle before it is compared.
      EXPECT_NEAR(vx::delta_angle(0, s.rig.transform().local_euler_angles().y), expected, 1e-3f);
      s.world.step(frame);
      // At full speed the yaw runs 10, 16.67, 21.11, each step taking a third of what is left; at
      // half speed it runs 5, 9.17, 12.64.
      expected += (30 - expected) * k.share;
    }
  }
}

// When the smoothed yaw reaches 360 either way, yaw and target must go to zero together. Resetting
// the yaw alone would leave it chasing the old target through further turns. At 359 nothing is
// reset, which pins the edge of the rule.
TEST(FPSController_look, a_yaw_reaching_a_full_turn_resets_yaw_and_target) {
  struct wrap_case {
    float target;
    float yaw_after, target_after;
  };
  for (wrap_case k : {wrap_case{1080, 0, 0}, wrap_case{-1080, 0, 0}, wrap_case{1077, 359, 1077}}) {
    SCOPED_TRACE(k.target);
    rig_scene s;
    s.control.rotationXtemp = k.target;  // one frame covers a third: 360, -360, 359
    s.world.step(frame);
    EXPECT_FLOAT_EQ(s.control.rotationX, k.yaw_after);
    EXPECT_FLOAT_EQ(s.control.rotationXtemp, k.target_after);
  }
}

TEST(FPSController_look, pitch_targets_are_clamped_every_frame_yaw_targets_are_not) {
  rig_scene s;
  game::FPSController& c = s.control;
  // Lower than the 50 degrees the first frame would reach, so the yaw limit takes effect at once
  // while the yaw target stays at 150.
  c.maximumX = 20;
  s.drag({10, 10});  // 150 degrees of each
  EXPECT_FLOAT_EQ(c.rotationYtemp, 60);
  // A third of the raw 150 is 50, which is inside the limit of 60. Had the target been clamped
  // first, the result would be 20.
  EXPECT_FLOAT_EQ(c.rotationY, 50) << "smoothed from the raw target, then clamped";
  EXPECT_FLOAT_EQ(c.rotationXtemp, 150);
  EXPECT_FLOAT_EQ(c.rotationX, 20);

  s.world.step(frame);
  EXPECT_NEAR(c.rotationY, 50 + 10.0f / 3, 1e-4f) << "heads for the clamped target";
  EXPECT_FLOAT_EQ(c.rotationXtemp, 150);
  EXPECT_FLOAT_EQ(c.rotationX, 20);

  // The target drops from 60 by 300 degrees to -240, which the lower limit brings to -60.
  s.drag({0, -20});
  EXPECT_FLOAT_EQ(c.rotationYtemp, -60);
}

// The sway has two stages: Noise decides whether the offsets are produced, and the breath value
// scales what reaches the look targets. Holding the breath therefore leaves the offsets moving
// while the view stands still.
TEST(FPSController_look, the_scope_sway_moves_the_view_only_when_on_and_breathing) {
  struct sway_case {
    const char* label;
    bool noise;
    float breath;
    bool offsets_move, view_moves;
  };
  for (sway_case k : {sway_case{"off", false, 1, false, false}, sway_case{"breath held", true, 0, true, false},
                      sway_case{"breathing", true, 1, true, true}}) {
    SCOPED_TRACE(k.label);
    rig_scene s;
    game::FPSController& c = s.control;
    c.Noise = k.noise;
    c.noisedeltaX = 0.5f;  // left over from an earlier zoom
    // Value and target are set alike so that the breath's easing does not blend one case into
    // another.
    c.breathHolderVal = c.breathHolderValtarget = k.breath;
    bool offsets_moved = false;
    for (int f = 0; f < 30; ++f) {
      s.world.step(frame);
      if (!k.noise) {
        ASSERT_EQ(c.noisedeltaX, 0.0f);
        ASSERT_EQ(c.noisedeltaY, 0.0f);
      }
      // An offset can pass through zero in some frame, so one frame with both offsets non-zero is
      // enough to count as movement.
      offsets_moved = offsets_moved || (c.noisedeltaX != 0 && c.noisedeltaY != 0);
    }
    EXPECT_EQ(offsets_moved, k.offsets_move);
    EXPECT_EQ(c.rotationXtemp != 0 || c.rotationYtemp != 0, k.view_moves);
    EXPECT_EQ(turn_of(s.rig.transform().local_rotation()) > 1e-6f, k.view_moves);
  }
}

// With a motor the camera settles 0.3 above its rest height even when the rig stands still;
// without one it stays at the rest pose. The 300 frames, five seconds, give the camera time to
// settle.
TEST(FPSController_camera, a_motionless_rig_holds_its_camera_above_its_rest_position) {
  for (bool with_motor : {true, false}) {
    SCOPED_TRACE(with_motor ? "with motor" : "without motor");
    rig_scene s(with_motor);
    s.world.step_frames(300, frame);
    const vx::vec3 expected = with_motor ? eye + vx::vec3{0, 0.3f, 0} : eye;
    const vx::vec3 at = s.view.transform().local_position();
    EXPECT_NEAR(at.x, expected.x, 1e-4f);
    EXPECT_NEAR(at.y, expected.y, 1e-4f);
    EXPECT_NEAR(at.z, expected.z, 1e-4f);
  }
}

TEST(FPSController_camera, a_roll_fades_out_over_the_physics_steps) {
  rig_scene s;
  s.world.step(frame);
  s.world.send_message(s.rig, "CameraForceRotation", vx::vec3{0, 0, 20});
  s.world.step_frames(6, frame);  // five physics steps of 0.02 s
  // The offset keeps 0.94 of itself per physics step, not per frame: 20 * 0.94^5 is about 14.68.
  EXPECT_NEAR(s.control.localCameraRotationOffset.z, 20 * std::pow(0.94f, 5.0f), 1e-3f);
  const float roll = vx::delta_angle(0, s.view.transform().local_euler_angles().z);
  // Only a range is checked, because the camera's own roll need not equal the offset at this
  // moment.
  EXPECT_GT(roll, 1);
  EXPECT_LT(roll, 20);

  s.world.step_frames(600, frame);
  EXPECT_LT(turn_of(s.view.transform().local_rotation()), 1e-2f) << "back at the rest rotation";
}

// rotationDif is the camera's current world angles minus lastRotation, which is then updated. Yaw
// goes 0, 5, 8.33, so the reports are 5 and then 3.33.
TEST(FPSController_camera, the_turn_report_is_the_change_of_the_camera_world_angles) {
  rig_scene s;
  s.drag({1, 0});  // yaw 5
  EXPECT_NEAR(s.control.rotationDif.y, 5, 1e-3f);
  EXPECT_NEAR(s.control.lastRotation.y, 5, 1e-3f);
  s.world.step(frame);  // yaw 5 + 10/3
  EXPECT_NEAR(s.control.rotationDif.y, 10.0f / 3, 1e-3f);
  EXPECT_NEAR(s.control.rotationDif.x, 0, 1e-3f);
}

TEST(FPSController_motor, inputs_pass_through_and_the_boost_relaxes_to_one) {
  rig_scene s;
  s.world.step(frame);
  auto& motor = *s.rig.get_component<game::CharacterMotor>();
  s.control.Move({0.5f, 0, 1});
  s.control.Jump(true);
  s.control.Boost(3);
  // These checks come before the step: Move, Jump and Boost must reach the motor at the call, not
  // on the next update.
  EXPECT_EQ(s.control.direction, (vx::vec3{0.5f, 0, 1}));
  EXPECT_EQ(motor.inputMoveDirection, (vx::vec3{0.5f, 0, 1}));
  EXPECT_TRUE(motor.inputJump);
  s.world.step(frame);
  // The boost closes a share of its gap to 1 equal to the frame time: 3 - 2/60 is about 2.967.
  EXPECT_NEAR(motor.boost, 3 + (1 - 3) * frame, 1e-5f);
}

TEST(FPSController_motor, reports_its_controller_speed_or_none) {
  vx::runtime world;
  vx::game_object& body = world.create_object("body");
  auto& motor = body.add_component<game::CharacterMotor>();
  // With no character controller on the object the motor reports zero velocity. Asking this early
  // must not stop it from finding the controller that is added next.
  EXPECT_EQ(motor.velocity(), vx::vec3{});
  auto& controller = body.add_component<vx::character_controller>();
  world.step(frame);
  controller.move({0.1f, 0, 0});
  EXPECT_GT(controller.velocity().length(), 0);
  EXPECT_EQ(motor.velocity(), controller.velocity());
}

TEST(FPSController_messages, breath_hold_and_gun_camera_are_reachable_by_name) {
  rig_scene s;
  s.world.send_message(s.rig, "HideGun", false);  // no gun camera yet: nothing to do
  auto& gun_view = s.world.create_object("gun view", &s.rig.transform()).add_component<vx::camera>();
  s.control.GunView = gun_view;
  s.world.step(frame);

  // The argument is the state the gun camera takes, despite the message's name: false switches it
  // off and true switches it on.
  s.world.send_message(s.rig, "HideGun", false);
  EXPECT_FALSE(gun_view.enabled());
  s.world.send_message(s.rig, "HideGun", true);
  EXPECT_TRUE(gun_view.enabled());

  s.world.send_message(s.rig, "Holdbreath", 0.25f);
  EXPECT_FLOAT_EQ(s.control.breathHolderValtarget, 0.25f);
  s.world.step(frame);
  // Holdbreath sets only the target. The value then covers a tenth of the gap each frame, here
  // from 1 to 0.925.
  EXPECT_FLOAT_EQ(s.control.breathHolderVal, 1 + (0.25f - 1) / 10);
}

// At most one full turn is added or taken away, and only beyond 360 either way. So 370 becomes 10
// and passes the -60..60 limits, 750 becomes 390 and is cut to 360, and exactly 360 is left as it
// is instead of becoming 0.
TEST(FPSController_ClampAngle, brings_the_angle_once_into_a_full_turn_then_clamps) {
  struct clamp_case {
    float angle, min, max, expected;
  };
  const clamp_case cases[] = {
      {30, -60, 60, 30},       {70, -60, 60, 60},     {-70, -60, 60, -60},     {-400, -360, 360, -40},
      {400, -360, 360, 40},    {360, -360, 360, 360}, {-360, -360, 360, -360}, {750, -360, 360, 360},
      {-750, -360, 360, -360}, {370, -60, 60, 10},
  };
  for (const clamp_case& k : cases) {
    SCOPED_TRACE(std::to_string(k.angle) + " in " + std::to_string(k.min) + ".." + std::to_string(k.max));
    EXPECT_FLOAT_EQ(game::FPSController::ClampAngle(k.angle, k.min, k.max), k.expected);
  }
}

// The vectors must match in names, order and length, so adding, renaming, removing or moving a
// registered field fails here until the list is changed with it.
TEST(FPSController_fields, content_sets_the_fields_by_their_names_in_declaration_order) {
  const std::vector<std::string> expected = {"motor",
                                             "mouseDirection",
                                             "FPSCamera",
                                             "FPSmain",
                                             "GunView",
                                             "sensitivityXMult",
                                             "sensitivityYMult",
                                             "sensitivityX",
                                             "sensitivityY",
                                             "minimumX",
                                             "maximumX",
                                             "minimumY",
                                             "maximumY",
                                             "delayMouse",
                                             "noiseX",
                                             "noiseY",
                                             "Noise",
                                             "rotationX",
                                             "rotationY",
                                             "rotationXtemp",
                                             "rotationYtemp",
                                             "originalRotation",
                                             "noisedeltaX",
                                             "noisedeltaY",
                                             "stunY",
                                             "breathHolderValtarget",
                                             "breathHolderVal",
                                             "direction",
                                             "rotationDif",
                                             "lastRotation",
                                             "localCameraPositionTemp",
                                             "localCameraRotationTemp",
                                             "localCameraRotationOffset"};
  std::vector<std::string> registered;
  for (const vx::field_desc& f : vx::type_of<game::FPSController>().fields) registered.push_back(f.name);
  EXPECT_EQ(registered, expected);
}

}  // namespace
