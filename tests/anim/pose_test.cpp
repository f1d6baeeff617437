// Pose sets and the pose driver: what a bad pose file is told, states standing the joints, cycles, blends
// over a transition, poses that follow a one-shot state's time, and joints a figure lacks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "anim_fixture.h"
#include "engine/anim/animation.h"
#include "engine/anim/pose_asset.h"
#include "engine/anim/pose_driver.h"
#include "engine/content/content_error.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/scalar.h"

namespace {

using anim_test::anim_world;
using anim_test::frame;
using vx::quat;
using vx::vec3;

// Degrees between the joint's local rotation and the Euler rotation `expected`.
float off_by(const vx::transform& joint, vec3 expected) {
  // One angle between the two rotations needs one tolerance for all three axes, and leaves the
  // joint's Euler form out of the comparison.
  return vx::angle(joint.local_rotation(), quat::euler(expected));
}

// Each row is a pose file that must be refused with a content_error. The file name and the entry
// are compared exactly, the message only by a fragment, so its wording may change as long as the
// fragment stays.
TEST(pose_file, names_the_file_and_the_entry_of_every_mistake) {
  struct bad_case {
    const char* text;
    // Empty when the error belongs to the file as a whole, as with text that breaks off or a
    // number too large to read.
    const char* where;   // the entry the error names
    const char* reason;  // a fragment of what it says
  };
  // Apart from the rows that test JSON itself, each text keeps the rest of the file well-formed,
  // so the error can only come from the one mistake. A new rule in the parser may reject a row
  // earlier, for another reason; the expected entry and fragment then show it.
  const bad_case cases[] = {
      {R"({"states": )", "", "poses/x.json"},
      {R"({"pose": {}})", "", "unknown key \"pose\""},
      {R"({"states": {}})", "", "\"states\""},
      {R"({"states": {"idle": {}}})", "states.idle", "\"joints\" or a \"base\""},
      {R"({"states": {"idle": {"joints": {"arm": {}}}}})", "states.idle.joints[\"arm\"]", "needs \"rotation\""},
      {R"({"states": {"idle": {"joints": {"/arm": {"rotation": [0, 0, 0]}}}}})", "states.idle.joints[\"/arm\"]",
       "path of child names"},
      {R"({"states": {"idle": {"joints": {"arm": {"rotation": [0, 0]}}}}})", "states.idle.joints[\"arm\"]",
       "\"rotation\": expected [x, y, z]"},
      {R"({"states": {"idle": {"joints": {"arm": {"position": [0, "up", 0]}}}}})", "states.idle.joints[\"arm\"]",
       "\"position\""},
      {R"({"states": {"idle": {"joints": {"arm": {"rotaton": [0, 0, 0]}}}}})", "states.idle.joints[\"arm\"]",
       "unknown key \"rotaton\""},
      {R"({"states": {"die": {"joints": {"arm": {"rotation": [0, 0, 0], "keys": [{"at": 0}]}}}}})",
       "states.die.joints[\"arm\"]", "not both"},
      {R"({"states": {"die": {"joints": {"arm": {"keys": []}}}}})", "states.die.joints[\"arm\"]", "at least one key"},
      {R"({"states": {"die": {"joints": {"arm": {"keys": [{"rotation": [0, 0, 0]}]}}}}})",
       "states.die.joints[\"arm\"].keys[0]", "\"at\""},
      {R"({"states": {"die": {"joints": {"arm": {"keys": [{"at": 1.5}]}}}}})", "states.die.joints[\"arm\"].keys[0]",
       "from 0 to 1"},
      {R"({"states": {"die": {"joints": {"arm": {"keys": [{"at": 0.5}, {"at": 0.5}]}}}}})",
       "states.die.joints[\"arm\"].keys[1]", "above the previous"},
      {R"({"states": {"walk": {"joints": {"arm": {"cycle": {"rotation": [9, 0, 0]}}}}}})",
       "states.walk.joints[\"arm\"].cycle", "\"period\""},
      {R"({"states": {"walk": {"joints": {"arm": {"cycle": {"rotation": [9, 0, 0], "period": 0}}}}}})",
       "states.walk.joints[\"arm\"].cycle", "above 0"},
      {R"({"states": {"walk": {"joints": {"arm": {"cycle": {"period": 1}}}}}})", "states.walk.joints[\"arm\"].cycle",
       "swings a \"rotation\" or a \"position\""},
      {R"({"states": {"aim": {"base": "idel"}, "idle": {"joints": {"arm": {"rotation": [0, 0, 0]}}}}})", "states.aim",
       "unknown state \"idel\""},
      {R"({"states": {"a": {"base": "b"}, "b": {"base": "a"}}})", "states.a", "leads back"},
      {R"({"states": {"idle": {"base": "idle"}}})", "states.idle", "leads back"},
      {R"({"states": {"idle": {"joints": {"head": {"rotation": [0, 0, 0]}}}}, "follow": {"head": "body/neck"}})",
       "follow[\"head\"]", "cannot also follow"},
      {R"({"states": {"idle": {"joints": {"arm": {"rotation": [0, 0, 0]}}}}, "follow": {"head": "head/neck"}})",
       "follow[\"head\"]", "below itself"},
      {R"({"states": {"idle": {"joints": {"arm": {"rotation": [0, 0, 0]}}}}, "follow": {"head": 3}})",
       "follow[\"head\"]", "path of the joint"},
      {R"({"states": {"idle": {"joints": {"arm": {"rotation": [0, 1e400, 0]}}}}})", "", "number overflow"},
      {R"({"states": {"idle": {"base": "a"}, "idle": {"base": "b"}}})", "states", "\"idle\" appears twice"},
  };
  for (const bad_case& c : cases) {
    // All rows share the checks below, so the JSON text is what tells a failing row from the
    // others.
    SCOPED_TRACE(c.text);
    try {
      vx::parse_pose(c.text, "poses/x.json");
      // Reached only if parse_pose did not throw. The failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const vx::content_error& e) {
      EXPECT_EQ(e.file(), "poses/x.json");
      EXPECT_EQ(e.field(), c.where);
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// The bases form a chain, shoot on aim on idle, and shoot stands in the file before the aim it
// builds on, so a base must be found whatever the order of the states.
TEST(pose_file, a_state_built_on_a_base_keeps_the_base_joints_it_does_not_name) {
  auto pose = vx::parse_pose(R"({"states": {
      "idle": {"joints": {"arm": {"rotation": [10, 0, 0]}, "head": {"rotation": [0, 20, 0]}}},
      "shoot": {"base": "aim", "joints": {"arm": {"rotation": [40, 0, 0]}}},
      "aim": {"base": "idle", "joints": {"arm": {"rotation": [30, 0, 0]}, "leg": {"position": [0, 1, 0]}}}}})",
                             "poses/x.json");
  // The joint list is shared by all states and holds each path once: arm is named by three states,
  // head and leg by one each, which makes three.
  ASSERT_EQ(pose->joints.size(), 3u);
  // With an identity rest rotation, a joint that no state turns comes out unturned, and any other
  // result must come from the pose file.
  const std::vector<quat> rest(3, quat::identity());
  // Runs parallel to pose->joints: out[j] receives the pose of the joint whose path is joints[j],
  // so both need the same size.
  std::vector<vx::joint_pose> out(3);
  // Searches by path, so the test does not depend on the order in which the parser lists the
  // joints. It captures `out` by reference and therefore reads whatever the latest evaluate wrote.
  // An unknown path records a failure and yields a default pose, so the test can go on.
  auto joint = [&](const char* path) {
    for (size_t j = 0; j < pose->joints.size(); ++j)
      if (pose->joints[j] == path) return out[j];
    ADD_FAILURE() << path;
    return vx::joint_pose{};
  };
  pose->evaluate(pose->find_state("shoot"), 0, 0, rest, out);
  EXPECT_LT(vx::angle(joint("arm").rotation, quat::euler(40, 0, 0)), 0.01f) << "its own entry wins";
  EXPECT_LT(vx::angle(joint("head").rotation, quat::euler(0, 20, 0)), 0.01f) << "from the base's base";
  EXPECT_EQ(joint("leg").offset, vec3(0, 1, 0)) << "from the base";
  // Evaluates into the same `out`, where leg still holds the offset (0, 1, 0) from shoot. The zero
  // expected next shows that evaluate also writes the joints a state does not name, instead of
  // leaving old values behind.
  pose->evaluate(pose->find_state("idle"), 0, 0, rest, out);
  EXPECT_EQ(joint("leg").offset, vec3()) << "a joint the state does not name stands at rest";
}

// A figure (root, body, body/arm, body/leg) with an animator that idles, walks on "go", aims on "aim" over
// a blend of 0.25 s and dies on "die"; the pose driver is added by each test.
class pose_driving : public anim_world {
 protected:
  void SetUp() override {
    figure = &world.create_object("figure");
    body = &world.create_object("body", &figure->transform());
    arm = &world.create_object("arm", &body->transform());
    leg = &world.create_object("leg", &body->transform());
    // The arm gets a rest pose that is neither identity nor the origin, so the tests can tell a
    // joint put back at rest from one that was merely zeroed.
    arm->transform().set_local_rotation(quat::euler(0, 0, 15));
    arm->transform().set_local_position({0.3f, 1.4f, 0});
    animator = &figure->add_component<vx::animator>();
    // Only the way into aim has a duration, so it is the one transition with a blend to observe.
    // Nothing leads back from walk or aim, so once entered they stay current until die is set. The
    // die state does not loop, which the one-shot test relies on.
    animator->controller = load_controller(R"({
      "parameters": [{"name": "go", "type": "bool"}, {"name": "aim", "type": "bool"}, {"name": "die", "type": "bool"}],
      "states": [{"name": "idle", "length": 2, "loop": true}, {"name": "walk", "length": 1, "loop": true},
                 {"name": "aim", "length": 0.5, "loop": true}, {"name": "die", "length": 2}],
      "transitions": [
        {"from": "any_state", "to": "die", "conditions": [{"parameter": "die"}]},
        {"from": "idle", "to": "walk", "conditions": [{"parameter": "go"}]},
        {"from": "idle", "to": "aim", "conditions": [{"parameter": "aim"}], "duration": 0.25}]})");
  }

  // Stores the JSON as an asset and gives the figure a driver that uses it. Call it once per test,
  // after any extra joints have been created; the pose takes effect with the next world step.
  vx::pose_driver& drive(const std::string& pose_json) {
    db.add_text("poses/figure.json", pose_json);
    auto& d = figure->add_component<vx::pose_driver>();
    // The key "figure" finds the text stored above as poses/figure.json, the same path that the
    // driver's error messages carry.
    d.pose = db.get<vx::pose_asset>("figure");
    // A random phase would start cycles at an unpredictable point, and the angles expected at
    // given frames would no longer hold.
    d.random_phase = false;
    return d;
  }

  // Borrowed pointers: the world creates these objects and keeps them, and SetUp fills the
  // pointers in before each test.
  vx::game_object* figure = nullptr;
  vx::game_object *body = nullptr, *arm = nullptr, *leg = nullptr;
  vx::animator* animator = nullptr;
};

// A pose rotation replaces the joint's rest rotation, while a pose position is added to the rest
// position. The arm shows both: aim turns it to -80 degrees about x with nothing left of its 15
// degree lean, yet its rest place stays as it was.
TEST_F(pose_driving, stands_the_joints_of_the_current_state_and_the_rest_at_rest) {
  drive(R"({"states": {"idle": {"joints": {"body/leg": {"rotation": [-20, 0, 0], "position": [0, 0.1, 0]}}},
                       "aim": {"joints": {"body/arm": {"rotation": [-80, 0, 0]}}}}})");
  world.step(frame);
  EXPECT_LT(off_by(leg->transform(), {-20, 0, 0}), 0.01f);
  EXPECT_EQ(leg->transform().local_position(), vec3(0, 0.1f, 0)) << "the offset is added to the rest place";
  EXPECT_LT(off_by(arm->transform(), {0, 0, 15}), 0.01f) << "idle does not name the arm: it stays at rest";
  animator->set_bool("aim", true);
  // 40 frames of 1/64 s are 0.625 s, well beyond the blend of 0.25 s even when the transition
  // starts a frame late.
  world.step_frames(40, frame);  // past the blend
  ASSERT_TRUE(animator->current_state().is_name("aim"));
  EXPECT_LT(off_by(arm->transform(), {-80, 0, 0}), 0.01f);
  EXPECT_LT(off_by(leg->transform(), {0, 0, 0}), 0.01f) << "aim does not name the leg: back at rest";
  // The leg was created without a position of its own, so its rest place is the origin and the 0.1
  // from idle must be gone.
  EXPECT_EQ(leg->transform().local_position(), vec3());
  EXPECT_EQ(arm->transform().local_position(), vec3(0.3f, 1.4f, 0)) << "no offset given, none added";
}

TEST_F(pose_driving, blends_from_state_to_state_over_the_transition) {
  // Here idle names the arm with a zero rotation. Otherwise the blend would start from the 15
  // degree lean about z, and half-way would not be a plain -30 degrees about x.
  drive(R"({"states": {"idle": {"joints": {"body/arm": {"rotation": [0, 0, 0]}}},
                       "aim": {"joints": {"body/arm": {"rotation": [-60, 0, 0]},
                                          "body": {"position": [0, -0.4, 0]}}}}})");
  world.step(frame);
  animator->set_bool("aim", true);
  // Steps until the blend reaches its middle instead of counting frames from set_bool, since the
  // transition is only taken during a later evaluation. The guard ends the test if the blend never
  // starts, where the loop would otherwise run forever.
  for (int guard = 0; animator->transition_progress() < 0.5f; ++guard) {
    ASSERT_LT(guard, 100) << "the blend never came half-way";
    world.step(frame);
  }
  ASSERT_FLOAT_EQ(animator->transition_progress(), 0.5f);  // 8 of 16 frames of 1/64 s
  EXPECT_TRUE(animator->current_state().is_name("idle")) << "still blending out of idle";
  EXPECT_LT(off_by(arm->transform(), {-30, 0, 0}), 0.01f) << "half-way between the two rotations";
  // Idle does not name the body, so its offset blends from zero: half of -0.4 is -0.2.
  EXPECT_NEAR(body->transform().local_position().y, -0.2f, 1e-5f);
  // The other 8 of the 16 blend frames; only when they are done does the animator report aim as
  // its current state.
  world.step_frames(8, frame);
  EXPECT_TRUE(animator->current_state().is_name("aim"));
  EXPECT_LT(off_by(arm->transform(), {-60, 0, 0}), 0.01f);
}

// Keys are placed by normalized time, so "at" 0.5 in a state of 2 s is reached after 1 s. Between
// two keys both rotation and position are interpolated, and a key without a position counts as no
// offset.
TEST_F(pose_driving, a_one_shot_state_follows_its_normalized_time_and_holds_its_end) {
  drive(R"({"states": {"die": {"joints": {"body": {"keys": [
      {"at": 0, "rotation": [0, 0, 0]}, {"at": 0.5, "rotation": [-60, 0, 0], "position": [0, 0.2, 0]},
      {"at": 1, "rotation": [-90, 0, 0], "position": [0, 0.1, 0]}]}}}}})");
  world.step(frame);
  animator->set_bool("die", true);
  world.step(frame);  // the transition is taken at the end of this frame's evaluation
  ASSERT_TRUE(animator->current_state().is_name("die"));
  struct moment {
    int frames;  // further frames of 1/64 s; the die state lasts 2 s = 128 frames
    vec3 rotation;
    float height;
  };
  // The frames add up from row to row. After 32 of 128 frames the time is 0.25, half-way from the
  // first key to the second: -30 degrees and a height of 0.1. After 96 it is 0.75, half-way from
  // -60 to -90 and from 0.2 to 0.1, which gives -75 and 0.15. The last row runs 200 frames past
  // the end and must still find the final key.
  for (moment m : {moment{32, {-30, 0, 0}, 0.1f}, moment{32, {-60, 0, 0}, 0.2f}, moment{32, {-75, 0, 0}, 0.15f},
                   moment{32, {-90, 0, 0}, 0.1f}, moment{200, {-90, 0, 0}, 0.1f}}) {
    world.step_frames(m.frames, frame);
    SCOPED_TRACE(animator->current_state().normalized_time);
    EXPECT_LT(off_by(body->transform(), m.rotation), 0.05f);
    EXPECT_NEAR(body->transform().local_position().y, m.height, 1e-4f);
  }
}

// The joint's own rotation and the cycle's rotation are the two ends of the swing: the joint
// starts at the first, reaches the second after half a period and is back after a whole one. A
// phase is a fraction of the period, so 0.5 starts the leg at the far end.
TEST_F(pose_driving, a_cycle_swings_with_its_period_and_phase_on_the_time_in_the_state) {
  drive(R"({"states": {"walk": {"joints": {
      "body/arm": {"rotation": [-30, 0, 0], "cycle": {"rotation": [30, 0, 0], "period": 1}},
      "body/leg": {"rotation": [-30, 0, 0], "cycle": {"rotation": [30, 0, 0], "period": 1, "phase": 0.5}}}}}})");
  world.step(frame);
  animator->set_bool("go", true);
  world.step(frame);
  ASSERT_TRUE(animator->current_state().is_name("walk"));
  struct moment {
    int frames;
    vec3 arm, leg;
  };
  // One period of 1 s is 64 frames, and the frames add up from row to row. The row with 0 frames
  // checks the pose in the very frame that entered walk; 16 frames on, both limbs pass the middle
  // in opposite directions, and the last row closes the period.
  for (moment m : {moment{0, {-30, 0, 0}, {30, 0, 0}}, moment{16, {0, 0, 0}, {0, 0, 0}},
                   moment{16, {30, 0, 0}, {-30, 0, 0}}, moment{32, {-30, 0, 0}, {30, 0, 0}}}) {
    world.step_frames(m.frames, frame);
    SCOPED_TRACE(animator->current_state().normalized_time);
    EXPECT_LT(off_by(arm->transform(), m.arm), 0.05f);
    EXPECT_LT(off_by(leg->transform(), m.leg), 0.05f) << "half a period ahead of the arm";
  }
}

// The hand is not below the arm in the hierarchy, so nothing but the "follow" entry can carry it
// along. It is created before drive so that the figure already has it when the driver starts.
TEST_F(pose_driving, a_follower_keeps_its_rest_offset_from_its_joint) {
  vx::game_object& hand = world.create_object("hand", &figure->transform());  // a child of the root, not of the arm
  hand.transform().set_local_position({0.3f, 1.0f, 0});
  drive(R"({"states": {"aim": {"joints": {"body/arm": {"rotation": [-90, 0, 0]}, "body": {"position": [0, -0.5, 0]}}}},
            "follow": {"hand": "body/arm"}})");
  world.step(frame);
  EXPECT_LT((hand.transform().position() - vec3(0.3f, 1.0f, 0)).length(), 1e-4f) << "at rest it stays put";
  const vx::transform& a = arm->transform();
  // The hand's place in the arm's own frame, taken while both are at rest: undoing the arm's world
  // rotation makes it independent of how the arm is turned. The same vector must lead from the arm
  // to the hand again after the arm has moved.
  const vec3 below_arm = inverse(a.rotation()) * (hand.transform().position() - a.position());
  animator->set_bool("aim", true);
  world.step_frames(40, frame);
  EXPECT_LT((hand.transform().position() - (a.position() + a.rotation() * below_arm)).length(), 1e-4f);
  // 0.4 below the arm, which leans 15 degrees at rest, lowered with the body and swung forward with the arm.
  const float lean = 15 * vx::deg2rad;
  // Worked out by hand, independently of below_arm. The arm drops from 1.4 to 0.9 with the body.
  // In the leaning arm's frame the hand lies at (-0.4 sin 15, -0.4 cos 15, 0), and turning that by
  // -90 degrees about x moves its y part to +z, which gives about (0.196, 0.9, 0.386).
  EXPECT_LT((hand.transform().position() - vec3(0.3f - 0.4f * std::sin(lean), 0.9f, 0.4f * std::cos(lean))).length(),
            1e-4f);
  // At rest the hand is unturned in the world while the arm leans 15 degrees about z, so relative
  // to the arm the hand is turned by -15. That difference has to survive the swing.
  EXPECT_LT(vx::angle(hand.transform().rotation(), a.rotation() * quat::euler(0, 0, -15)), 0.05f);
}

TEST_F(pose_driving, a_joint_the_figure_lacks_is_reported_once_and_the_others_still_move) {
  // Captures from before the driver exists, so the counts below include whatever is logged while
  // it is set up.
  vx::log_capture log;
  drive(R"({"states": {"idle": {"joints": {"body/arm": {"rotation": [-45, 0, 0]},
                                           "body/tail": {"rotation": [9, 0, 0]}}},
                       "crawl": {"joints": {"body/leg": {"rotation": [9, 0, 0]}}}}})");
  // The twin shares the controller and the pose asset but has only a body, so it lacks the arm and
  // the leg as well as the tail.
  vx::game_object& twin = world.create_object("twin");
  world.create_object("body", &twin.transform());
  twin.add_component<vx::animator>().controller = animator->controller;
  auto& second = twin.add_component<vx::pose_driver>();
  second.pose = db.get<vx::pose_asset>("figure");
  // Two frames, so that a message repeated every frame would push the counts too high.
  world.step_frames(2, frame);
  EXPECT_EQ(log.count(vx::log_level::error), 3) << "tail once for both figures, arm and leg for the twin";
  EXPECT_TRUE(log.contains("poses/figure.json: joint \"body/tail\""));
  EXPECT_EQ(log.count(vx::log_level::warning), 1);
  EXPECT_TRUE(log.contains("state \"crawl\"", vx::log_level::warning)) << "a pose state the controller lacks";
  EXPECT_LT(off_by(arm->transform(), {-45, 0, 0}), 0.01f);
}

// The figure keeps its own animator, which never gets "aim" set. Only the leader reaches that
// state, so an arm at -80 degrees proves which of the two is followed.
TEST_F(pose_driving, follows_the_animator_it_is_given_and_does_nothing_without_one) {
  auto& d = drive(R"({"states": {"aim": {"joints": {"body/arm": {"rotation": [-80, 0, 0]}}}}})");
  vx::game_object& other = world.create_object("other");
  auto& leader = other.add_component<vx::animator>();
  leader.controller = animator->controller;
  d.animator = leader;
  leader.set_bool("aim", true);
  world.step_frames(40, frame);
  EXPECT_LT(off_by(arm->transform(), {-80, 0, 0}), 0.01f) << "posed from the animator it was given";
  world.destroy(other);
  world.step(frame);
  // Identity differs both from the aimed -80 degrees and from the 15 degree lean at rest, so the
  // driver would give itself away if it still wrote to the arm in the next step.
  arm->transform().set_local_rotation(quat::identity());
  world.step(frame);
  EXPECT_EQ(arm->transform().local_rotation(), quat::identity()) << "its animator is gone: it leaves the joints be";
}

// A figure played by named clips instead of an animator: each clip stands for the pose state of its name.
TEST_F(pose_driving, without_an_animator_it_follows_the_current_named_clip_and_holds_a_finished_ones_end) {
  // SetUp gives every figure an animator. It has to be gone before the driver is added, so that
  // the clip player is the only thing left to follow. The member `animator` must not be used in
  // the rest of this test.
  world.destroy(*animator);
  world.step(frame);
  auto& clips = figure->add_component<vx::animation>();
  clips.add_clip("walk", 1, vx::wrap_mode::loop);
  clips.add_clip("die", 2);
  // Nothing plays until the test asks for a clip by name, so walk is certain to be the first.
  clips.play_automatically = false;
  drive(R"({"states": {"walk": {"joints": {"body/arm": {"rotation": [-40, 0, 0]}}},
                       "die": {"joints": {"body": {"keys": [{"at": 0, "rotation": [0, 0, 0]},
                                                            {"at": 1, "rotation": [-90, 0, 0]}]}}}}})");
  clips.play("walk");
  world.step_frames(3, frame);
  EXPECT_LT(off_by(arm->transform(), {-40, 0, 0}), 0.01f);
  clips.play("die");
  world.step_frames(64, frame);  // half of the 2 s clip
  // 64 of the clip's 128 frames lead to half of -90 degrees. One frame is worth about 0.7 degrees,
  // so a tolerance of 0.5 leaves room for rounding but not for a whole frame.
  EXPECT_LT(off_by(body->transform(), {-45, 0, 0}), 0.5f);
  EXPECT_LT(off_by(arm->transform(), {0, 0, 15}), 0.01f) << "the die clip does not name the arm";
  // 264 frames in all, far beyond the 128 that the clip lasts, so it has stopped by itself.
  world.step_frames(200, frame);
  EXPECT_FALSE(clips.is_playing("die"));
  EXPECT_LT(off_by(body->transform(), {-90, 0, 0}), 0.01f) << "a clip that has ended holds its last pose";
}

}  // namespace
