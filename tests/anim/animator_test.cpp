// The animator: condition and exit-time transitions, blends that keep the source state current, any-state
// transitions, trigger consumption, time × speed, and warnings for parameters the controller lacks.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "engine/core/log.h"

namespace {

using anim_test::anim_world;
using anim_test::frame;
using animator_transitions = anim_world;
using animator_time = anim_world;
using animator_parameters = anim_world;

// Four states and one parameter of each type; `transitions` is the JSON array body.
std::string controller_json(const std::string& transitions, const std::string& default_state = "idle",
                            const std::string& idle_speed = "\"speed\": 1") {
  // The arguments are pasted in as raw JSON. idle_speed follows a comma inside the idle state, so
  // it must hold at least one member and may hold several, such as a speed and a speed_parameter.
  return R"({"parameters": [{"name": "flag", "type": "bool"}, {"name": "speed", "type": "float"},
                            {"name": "ammo", "type": "int"}, {"name": "go", "type": "trigger"},
                            {"name": "die", "type": "bool"}, {"name": "rate", "type": "float", "default": 1}],
             "default_state": ")" +
         default_state + R"(",
             "states": [{"name": "idle", "tag": "calm", "length": 1, "loop": true, )" +
         idle_speed + R"(},
                        {"name": "walk", "length": 0.5, "loop": true},
                        {"name": "fire", "length": 0.5},
                        {"name": "die", "tag": "dead", "length": 2}],
             "transitions": [)" +
         transitions + "]}";
}

TEST_F(animator_transitions, follow_each_kind_of_condition_and_only_when_it_holds) {
  struct condition_case {
    const char* condition;
    // miss leaves the condition false and hit makes it true, both applied to the same animator.
    std::function<void(vx::animator&)> miss, hit;
  };
  // The misses of greater and less sit exactly on the threshold, such as 0.5 against 0.5, so both
  // comparisons must be strict. The trigger row gives no mode, since being set is its whole
  // condition.
  const std::vector<condition_case> cases = {
      {R"({"parameter": "flag", "mode": "true"})", [](auto&) {}, [](auto& a) { a.set_bool("flag", true); }},
      {R"({"parameter": "flag", "mode": "false"})", [](auto& a) { a.set_bool("flag", true); },
       [](auto& a) { a.set_bool("flag", false); }},
      {R"({"parameter": "speed", "mode": "greater", "threshold": 0.5})", [](auto& a) { a.set_float("speed", 0.5f); },
       [](auto& a) { a.set_float("speed", 0.6f); }},
      {R"({"parameter": "speed", "mode": "less", "threshold": -1})", [](auto& a) { a.set_float("speed", -1); },
       [](auto& a) { a.set_float("speed", -1.5f); }},
      {R"({"parameter": "ammo", "mode": "equals", "threshold": 3})", [](auto& a) { a.set_integer("ammo", 2); },
       [](auto& a) { a.set_integer("ammo", 3); }},
      {R"({"parameter": "ammo", "mode": "not_equals", "threshold": 0})", [](auto&) {},
       [](auto& a) { a.set_integer("ammo", -4); }},
      {R"({"parameter": "ammo", "mode": "greater", "threshold": 2})", [](auto& a) { a.set_integer("ammo", 2); },
       [](auto& a) { a.set_integer("ammo", 3); }},
      {R"({"parameter": "ammo", "mode": "less", "threshold": 0})", [](auto& a) { a.set_integer("ammo", 0); },
       [](auto& a) { a.set_integer("ammo", -1); }},
      {R"({"parameter": "go"})", [](auto&) {}, [](auto& a) { a.set_trigger("go"); }},
  };
  for (const condition_case& c : cases) {
    SCOPED_TRACE(c.condition);
    // The transition has neither exit time nor duration, so the condition alone decides, and one
    // step after hit must complete the change.
    vx::animator& a = make_animator(
        controller_json(std::string(R"({"from": "idle", "to": "walk", "conditions": [)") + c.condition + "]}"));
    c.miss(a);
    // Several frames with the condition unmet, so a transition that fires late would be noticed
    // too.
    world.step_frames(3, frame);
    EXPECT_TRUE(a.current_state().is_name("idle"));
    c.hit(a);
    world.step(frame);
    EXPECT_TRUE(a.current_state().is_name("walk"));
  }
}

TEST_F(animator_transitions, wait_for_their_exit_time) {
  struct exit_case {
    const char* what;
    const char* start;
    const char* transition;
    int flag_set_after;  // frames; -1: never
    // The change must come in exactly this frame: the loop checks the start state before each
    // step, and the new state is checked after the last.
    int leaves_after;    // frames
  };
  // The fire and walk clips last 0.5 s, or 32 frames, so exit time 0.5 falls at frame 16. In fire,
  // which does not loop, a flag set after frame 20 is acted on in frame 21. In walk, a flag set
  // after frame 24 has missed that loop's mark and waits for the next, 32 + 16 = 48.
  const exit_case cases[] = {
      {"at the end of a clip", "fire", R"({"from": "fire", "to": "idle", "exit_time": 1})", -1, 32},
      {"half-way, conditions holding", "fire",
       R"({"from": "fire", "to": "idle", "exit_time": 0.5, "conditions": [{"parameter": "flag"}]})", 0, 16},
      {"once passed, as soon as the conditions hold", "fire",
       R"({"from": "fire", "to": "idle", "exit_time": 0.5, "conditions": [{"parameter": "flag"}]})", 20, 21},
      {"a looping state's phase missed: on the next loop", "walk",
       R"({"from": "walk", "to": "idle", "exit_time": 0.5, "conditions": [{"parameter": "flag"}]})", 24, 48},
  };
  for (const exit_case& c : cases) {
    SCOPED_TRACE(c.what);
    vx::animator& a = make_animator(controller_json(c.transition, c.start));
    for (int f = 1; f <= c.leaves_after; ++f) {
      // Before step f, f - 1 frames have run; -1 never matches, so that case leaves the flag
      // alone.
      if (f - 1 == c.flag_set_after) a.set_bool("flag", true);
      ASSERT_TRUE(a.current_state().is_name(c.start)) << "left early, before frame " << f;
      world.step(frame);
    }
    EXPECT_TRUE(a.current_state().is_name("idle"));
  }
}

TEST_F(animator_transitions, report_the_source_state_until_the_blend_completes) {
  vx::animator& a = make_animator(
      controller_json(R"({"from": "idle", "to": "walk", "duration": 0.25, "conditions": [{"parameter": "flag"}]})"));
  world.step(frame);
  EXPECT_FALSE(a.is_in_transition());
  // Outside a transition there is still a next state to read, but it is an empty one.
  EXPECT_FALSE(a.next_state().is_name("walk"));

  a.set_bool("flag", true);
  // This step starts the blend: idle advances through it, while walk still stands at 0 when it
  // ends.
  world.step(frame);
  ASSERT_TRUE(a.is_in_transition());
  world.step_frames(15, frame);  // 15 of the 16 frames of 0.25 s
  EXPECT_TRUE(a.is_in_transition());
  EXPECT_TRUE(a.current_state().is_name("idle"));
  EXPECT_TRUE(a.current_state().is_tag("calm"));
  // One frame before the flag, one that started the blend and 15 during it make 17. Idle is 1 s
  // long, so the source keeps advancing while it fades.
  EXPECT_FLOAT_EQ(a.current_state().normalized_time, 17 * frame);
  EXPECT_TRUE(a.next_state().is_name("walk"));
  // Walk has had only the 15 blend frames, and its 0.5 s length doubles them: 15/64 / 0.5 is about
  // 0.47.
  EXPECT_FLOAT_EQ(a.next_state().normalized_time, 15 * frame / 0.5f);

  // The sixteenth blend frame completes the 0.25 s, and only now does walk become the current
  // state.
  world.step(frame);
  EXPECT_FALSE(a.is_in_transition());
  EXPECT_TRUE(a.current_state().is_name("walk"));
  EXPECT_FLOAT_EQ(a.current_state().normalized_time, 16 * frame / 0.5f) << "the destination kept its blend time";
  EXPECT_TRUE(a.next_state().name.empty());
}

TEST_F(animator_transitions, from_any_state_fire_from_every_state_but_not_into_their_own) {
  struct any_case {
    const char* start;
    bool can_transition_to_self;
  };
  // The last row allows self-entry; the others differ only in the state they start from.
  for (any_case c :
       {any_case{"idle", false}, any_case{"walk", false}, any_case{"fire", false}, any_case{"idle", true}}) {
    SCOPED_TRACE(std::string(c.start) + (c.can_transition_to_self ? ", may re-enter itself" : ""));
    vx::animator& a = make_animator(controller_json(
        std::string(
            R"({"from": "any_state", "to": "die", "conditions": [{"parameter": "die"}], "can_transition_to_self": )") +
            (c.can_transition_to_self ? "true" : "false") + "}",
        c.start));
    world.step(frame);
    ASSERT_TRUE(a.current_state().is_name(c.start));
    a.set_bool("die", true);
    world.step(frame);
    EXPECT_TRUE(a.current_state().is_tag("dead"));
    // The die flag stays true through these frames, so the condition keeps holding while die is
    // already the current state.
    world.step_frames(10, frame);
    EXPECT_TRUE(a.current_state().is_name("die"));
    // Die is 2 s long, so ten undisturbed frames give 10/64 / 2, about 0.08.
    EXPECT_FLOAT_EQ(a.current_state().normalized_time, c.can_transition_to_self ? 0 : 10 * frame / 2)
        << "re-entering itself every frame would keep it at its start";
  }
}

TEST_F(animator_transitions, consume_a_trigger_once_and_leave_unused_triggers_set) {
  vx::animator& a =
      make_animator(controller_json(R"({"from": "idle", "to": "walk", "conditions": [{"parameter": "flag"}]},
                                       {"from": "walk", "to": "fire", "conditions": [{"parameter": "go"}]},
                                       {"from": "fire", "to": "die", "conditions": [{"parameter": "go"}]})"));
  a.set_trigger("go");
  world.step_frames(3, frame);
  // get_bool reads triggers as well: true while set, false once a transition has used it.
  EXPECT_TRUE(a.get_bool("go")) << "no transition out of idle uses it";
  a.set_bool("flag", true);
  // Two steps give room for both moves: idle to walk on the flag, then walk to fire on the trigger
  // set earlier.
  world.step(frame);
  world.step(frame);
  EXPECT_TRUE(a.current_state().is_name("fire"));
  EXPECT_FALSE(a.get_bool("go"));
  // The transition from fire to die waits on the same trigger, so staying in fire shows that the
  // first use cleared it.
  world.step_frames(5, frame);
  EXPECT_TRUE(a.current_state().is_name("fire")) << "one trigger, one transition";

  a.set_trigger("go");
  // A trigger reset before the next step is as if it had never been set.
  a.reset_trigger("go");
  world.step(frame);
  EXPECT_TRUE(a.current_state().is_name("fire"));
  a.set_trigger("go");
  world.step(frame);
  EXPECT_TRUE(a.current_state().is_name("die"));
}

TEST_F(animator_time, advances_by_frame_time_times_every_speed_and_stops_at_time_scale_zero) {
  struct speed_case {
    float animator_speed, state_speed, rate, time_scale;
    int frames;
    float normalized;
  };
  // Idle is 1 s long, so the expected value is frames / 64 times all four factors: 96 frames at
  // animator speed 2 give 3.0. Values above 1 count completed loops.
  const speed_case cases[] = {
      {1, 1, 1, 1, 64, 1.0f},      {1, 1, 1, 1, 80, 1.25f},   {2, 1, 1, 1, 96, 3.0f}, {1, 0.5f, 1, 1, 64, 0.5f},
      {1, 1, 0.25f, 1, 64, 0.25f}, {1, 1, 1, 0.5f, 64, 0.5f}, {1, 1, 1, 0, 64, 0.0f},
  };
  for (const speed_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.animator_speed << " x " << c.state_speed << " x " << c.rate
                                    << " at time scale " << c.time_scale);
    vx::animator& a = make_animator(
        controller_json(R"({"from": "idle", "to": "walk", "conditions": [{"parameter": "go"}]})", "idle",
                        "\"speed\": " + std::to_string(c.state_speed) + ", \"speed_parameter\": \"rate\""));
    a.speed = c.animator_speed;
    a.set_float("rate", c.rate);
    // The time scale belongs to the world shared by all rows, so each row must set its own.
    world.set_time_scale(c.time_scale);
    // Only the frozen row sets the trigger; in the others it would take the animator out of idle.
    if (c.time_scale == 0) a.set_trigger("go");
    world.step_frames(c.frames, frame);
    EXPECT_TRUE(a.current_state().is_name("idle")) << "a frozen animator takes no transition either";
    EXPECT_FLOAT_EQ(a.current_state().normalized_time, c.normalized);
    // The state reports its own speed times the rate parameter, without the animator's speed: the
    // row with animator speed 2 still reads 1.
    EXPECT_FLOAT_EQ(a.current_state().speed, c.state_speed * c.rate);
  }
}

TEST_F(animator_parameters, warn_once_per_missing_or_mistyped_name_and_read_as_defaults) {
  vx::animator& a =
      make_animator(controller_json(R"({"from": "idle", "to": "walk", "conditions": [{"parameter": "flag"}]})"));
  EXPECT_FLOAT_EQ(a.get_float("rate"), 1) << "defaults before the first frame";
  vx::log_capture log;
  a.set_bool("nope", true);
  a.set_bool("nope", true);
  EXPECT_FALSE(a.get_bool("nope"));
  a.set_float("flag", 1);
  a.set_float("flag", 1);
  world.step(frame);
  // Three uses of the missing name and two of the mistyped one give one warning each.
  EXPECT_EQ(log.count(vx::log_level::warning), 2);
  EXPECT_TRUE(log.contains("parameter \"nope\" does not exist; add it to the parameters of", vx::log_level::warning));
  EXPECT_TRUE(
      log.contains("parameter \"flag\" is a bool, not a float; read and write it as a bool", vx::log_level::warning));
  // The rejected float write must not reach the bool, or the transition would have fired.
  EXPECT_TRUE(a.current_state().is_name("idle"));
  EXPECT_FALSE(a.get_bool("flag"));
}

TEST_F(animator_parameters, start_over_when_the_animator_is_switched_back_on) {
  vx::animator& a =
      make_animator(controller_json(R"({"from": "idle", "to": "walk", "conditions": [{"parameter": "flag"}]})"));
  a.set_bool("flag", true);
  // Moved away from its default of 1, so that the reset below can be seen.
  a.set_float("rate", 3);
  world.step_frames(4, frame);
  ASSERT_TRUE(a.current_state().is_name("walk"));
  a.set_enabled(false);
  world.step_frames(4, frame);
  a.set_enabled(true);
  // No step runs after switching on: the state, its time and the parameters must already be back
  // at their starting values.
  EXPECT_TRUE(a.current_state().is_name("idle"));
  EXPECT_FLOAT_EQ(a.current_state().normalized_time, 0);
  EXPECT_FALSE(a.get_bool("flag"));
  EXPECT_FLOAT_EQ(a.get_float("rate"), 1);
}

}  // namespace
