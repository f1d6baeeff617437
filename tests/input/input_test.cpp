// Input: touch phases built frame by frame from injected events, the one-change-per-frame rule, the mouse
// as finger 0, keys, and injections made during a frame showing in the next one.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace vx {
namespace {

// Injects touch, mouse and key events into the input system of a fresh runtime, steps the world,
// and reads back the state of that frame. Injecting only queues an event: the state changes in a
// step, so the checks follow a step, and events that cannot share a frame spill over into later
// ones. input_watcher instead reads through the free helpers from inside a running frame, and the
// key name test needs no world at all.
class InputTest : public testing::Test {
 protected:
  void step() { world.step(1.0f / 60.0f); }
  /// The only touch of this frame (fails the test when there is not exactly one).
  touch only_touch() {
    // EXPECT, because ASSERT cannot be used in a function that returns a value. The test goes on
    // after a failure, so an empty list yields a blank touch instead of reaching get_touch, which
    // throws for an index out of range.
    EXPECT_EQ(in.touch_count(), 1);
    return in.touch_count() > 0 ? in.get_touch(0) : touch{};
  }

  runtime world;
  // Refers into `world`, which must therefore be declared first.
  input_system& in = world.service<input_system>();
};

struct injected {
  touch_phase phase;
  vec2 at;
};

struct frame_case {
  // Injected in this order before the frame; empty for a frame without input.
  std::vector<injected> events;
  /// Expected state of finger 4 after the frame; count 0 means it is gone.
  int count;
  touch_phase phase;
  vec2 position;
  // Movement since the frame before, with the moves of one frame added together.
  vec2 delta;
};

TEST_F(InputTest, TouchPhasesFollowInjectedEventsFrameByFrame) {
  using enum touch_phase;
  // The rows are one continuous story, each starting from the state the last one left, so they
  // cannot be reordered. In the fourth, the finger goes from (110, 195) by way of (120, 195) to
  // (125, 200), which gives a delta of (15, 5). The ended finger stays for its own frame and is
  // gone in the next.
  const frame_case frames[] = {
      {{{began, {100, 200}}}, 1, began, {100, 200}, {0, 0}},
      {{}, 1, stationary, {100, 200}, {0, 0}},
      {{{moved, {110, 195}}}, 1, moved, {110, 195}, {10, -5}},
      {{{moved, {120, 195}}, {moved, {125, 200}}}, 1, moved, {125, 200}, {15, 5}},  // moves of a frame merge
      {{}, 1, stationary, {125, 200}, {0, 0}},
      {{{moved, {125, 200}}}, 1, stationary, {125, 200}, {0, 0}},  // a move to the same spot is no move
      {{{ended, {130, 200}}}, 1, ended, {130, 200}, {5, 0}},
      {{}, 0, ended, {}, {}},
  };
  int frame = 0;
  for (const frame_case& f : frames) {
    SCOPED_TRACE("frame " + std::to_string(frame++));
    for (const injected& e : f.events) in.inject_touch(4, e.phase, e.at);
    step();
    ASSERT_EQ(in.touch_count(), f.count);
    // A finger that is gone has no touch to read, so the rest of its row is ignored.
    if (f.count == 0) continue;
    touch t = in.get_touch(0);
    EXPECT_EQ(t.finger_id, 4);
    EXPECT_EQ(t.phase, f.phase);
    EXPECT_EQ(t.position, f.position);
    EXPECT_EQ(t.delta_position, f.delta);
  }
}

TEST_F(InputTest, AFingerChangesPhaseAtMostOncePerFrame) {
  // A whole swipe injected before one frame still shows began, moved and ended in turn.
  in.inject_touch(0, touch_phase::began, {10, 10});
  in.inject_touch(0, touch_phase::moved, {20, 10});
  in.inject_touch(0, touch_phase::moved, {30, 15});
  in.inject_touch(0, touch_phase::ended, {30, 15});
  in.inject_touch(0, touch_phase::began, {300, 300});  // the same finger again, for a second tap
  // Five events take four frames: the two moves merge into one, while each change of phase waits
  // for a frame of its own.
  const touch_phase expected[] = {touch_phase::began, touch_phase::moved, touch_phase::ended, touch_phase::began};
  for (touch_phase phase : expected) {
    step();
    EXPECT_EQ(only_touch().phase, phase);
  }
  EXPECT_EQ(only_touch().position, (vec2{300, 300}));
}

TEST_F(InputTest, FingersKeepTheirOwnPhases) {
  in.inject_touch(0, touch_phase::began, {10, 10});
  step();
  in.inject_touch(0, touch_phase::moved, {20, 10});
  in.inject_touch(1, touch_phase::began, {500, 500});
  step();
  ASSERT_EQ(in.touch_count(), 2);
  EXPECT_EQ(in.find_touch(0)->phase, touch_phase::moved);
  EXPECT_EQ(in.find_touch(1)->phase, touch_phase::began);
  in.inject_touch(0, touch_phase::canceled, {20, 10});
  step();
  // Like an ended finger, a canceled one is still listed for one frame and then dropped.
  EXPECT_EQ(in.find_touch(0)->phase, touch_phase::canceled);
  EXPECT_EQ(in.find_touch(1)->phase, touch_phase::stationary);
  step();
  EXPECT_EQ(in.find_touch(0), nullptr);
  EXPECT_EQ(in.touch_count(), 1);
  // get_touch takes a place in the list, find_touch a finger id. Finger 1 is still down, but it is
  // now the only entry, at index 0, so index 1 throws.
  EXPECT_THROW(in.get_touch(1), std::out_of_range);
}

TEST_F(InputTest, QuickPressesAtOneSpotCountTaps) {
  // Began and ended are injected together but show in two frames: the first step shows the press,
  // where the count is read, and the second the release, which leaves the finger free for the next
  // tap.
  auto tap = [&](vec2 at) {
    in.inject_touch(2, touch_phase::began, at);
    in.inject_touch(2, touch_phase::ended, at);
    step();
    int taps = only_touch().tap_count;
    step();
    return taps;
  };
  EXPECT_EQ(tap({100, 100}), 1);
  EXPECT_EQ(tap({105, 100}), 2);
  EXPECT_EQ(tap({400, 100}), 1);  // too far away
  // The next tap lands on the same spot as the last one, so only the time between them can set the
  // count back to 1.
  world.step_frames(60);
  EXPECT_EQ(tap({400, 100}), 1);  // too late
}

TEST_F(InputTest, EventsForFingersThatAreNotDownAreIgnoredWithAWarning) {
  log_capture log;
  in.inject_touch(3, touch_phase::moved, {1, 1});
  in.inject_touch(3, touch_phase::ended, {1, 1});
  step();
  EXPECT_EQ(in.touch_count(), 0);
  EXPECT_TRUE(log.contains("finger 3 moved but that finger is not down", log_level::warning));
  EXPECT_TRUE(log.contains("finger 3 ended but that finger is not down", log_level::warning));

  in.inject_touch(3, touch_phase::began, {1, 1});
  step();
  // A second press of a finger that is already down is taken as a move to the new spot, with a
  // warning.
  in.inject_touch(3, touch_phase::began, {5, 1});
  step();
  EXPECT_EQ(only_touch().phase, touch_phase::moved);
  EXPECT_TRUE(log.contains("began while already down", log_level::warning));
}

TEST_F(InputTest, TheLeftMouseButtonDrivesFingerZero) {
  in.inject_mouse_button(mouse_button::left, true, {40, 50});
  step();
  EXPECT_TRUE(in.get_mouse_button_down(mouse_button::left));
  EXPECT_TRUE(in.get_mouse_button(mouse_button::left));
  EXPECT_EQ(in.mouse_position(), (vec2{40, 50}));
  touch t = only_touch();
  EXPECT_EQ(t.finger_id, 0);
  EXPECT_EQ(t.phase, touch_phase::began);

  // The delta is measured from where the button went down: (60, 45) less (40, 50) is (20, -5).
  in.inject_mouse_move({60, 45});
  step();
  EXPECT_FALSE(in.get_mouse_button_down(mouse_button::left));
  EXPECT_EQ(only_touch().phase, touch_phase::moved);
  EXPECT_EQ(only_touch().delta_position, (vec2{20, -5}));

  in.inject_mouse_button(mouse_button::left, false, {60, 45});
  step();
  EXPECT_TRUE(in.get_mouse_button_up(mouse_button::left));
  EXPECT_FALSE(in.get_mouse_button(mouse_button::left));
  EXPECT_EQ(only_touch().phase, touch_phase::ended);

  in.inject_mouse_move({70, 45});  // moving with the button up is no drag
  // Only the left button stands for finger 0, so the right one brings no touch.
  in.inject_mouse_button(mouse_button::right, true, {70, 45});
  step();
  EXPECT_EQ(in.touch_count(), 0);
  EXPECT_TRUE(in.get_mouse_button_down(mouse_button::right));
}

TEST_F(InputTest, WithoutTouchSimulationTheMouseStaysAMouse) {
  in.set_simulate_touch_with_mouse(false);
  in.inject_mouse_button(mouse_button::left, true, {40, 50});
  // Scrolls of one frame add up, 2 + 1 = 3, and the next frame starts again from 0.
  in.inject_mouse_scroll({0, 2});
  in.inject_mouse_scroll({0, 1});
  step();
  EXPECT_TRUE(in.get_mouse_button_down(mouse_button::left));
  EXPECT_EQ(in.touch_count(), 0);
  EXPECT_EQ(in.mouse_scroll(), (vec2{0, 3}));
  step();
  EXPECT_EQ(in.mouse_scroll(), (vec2{0, 0}));
}

TEST_F(InputTest, SwitchingSimulationOffWhileHeldReleasesFingerZero) {
  in.inject_mouse_button(mouse_button::left, true, {40, 50});
  step();
  // The simulated finger has to end here, or it would stay down with nothing left to lift it. The
  // button itself is still pressed, since only the simulation was switched off.
  in.set_simulate_touch_with_mouse(false);
  step();
  EXPECT_EQ(only_touch().phase, touch_phase::ended);
  EXPECT_TRUE(in.get_mouse_button(mouse_button::left));
}

TEST_F(InputTest, KeysGoDownStayHeldAndComeUpInSeparateFrames) {
  in.inject_key(key::g, true);
  in.inject_key(key::g, false);  // a press and release before one frame still gives both edges
  in.inject_key(key::f, true);
  step();
  EXPECT_TRUE(in.get_key_down(key::g));
  EXPECT_TRUE(in.get_key(key::g));
  EXPECT_TRUE(in.get_key(key::f));
  // Nothing new was injected: g's release, held back a frame, is applied now, while f is still
  // held but no longer counts as just pressed.
  step();
  EXPECT_TRUE(in.get_key_up(key::g));
  EXPECT_FALSE(in.get_key(key::g));
  EXPECT_FALSE(in.get_key_down(key::f));
  EXPECT_TRUE(in.get_key(key::f));
  step();
  EXPECT_FALSE(in.get_key_up(key::g));
  // key::none, which key_from_name returns for a name it does not know, reads as not held.
  EXPECT_FALSE(in.get_key(key::none));
}

TEST(KeyNames, ReadLikeTheDesktopAndScriptsWriteThem) {
  // Capitals and small letters are both accepted, some keys have two names, and a space or an
  // underscore may join the words.
  const std::pair<const char*, key> names[] = {{"a", key::a},
                                               {"Z", key::z},
                                               {"7", key::digit_7},
                                               {"Escape", key::escape},
                                               {"esc", key::escape},
                                               {"space", key::space},
                                               {"Return", key::enter},
                                               {"enter", key::enter},
                                               {"F11", key::f11},
                                               {"Up", key::up},
                                               {"left", key::left},
                                               {"Left Shift", key::left_shift},
                                               {"right_ctrl", key::right_ctrl},
                                               {"banana", key::none},
                                               {"", key::none}};
  for (auto [text, expected] : names) EXPECT_EQ(key_from_name(text), expected) << text;
  // Each key from value 1 up must survive the trip to its name and back, so a new key without a
  // name, or with the name of another, fails here.
  for (int k = 1; k < key_count; ++k)
    EXPECT_EQ(key_from_name(key_name(static_cast<key>(k))), static_cast<key>(k)) << key_name(static_cast<key>(k));
}

/// Reads input through the free helpers from its update and late_update.
class input_watcher : public behaviour {
 public:
  // Runs at the end of update(), after the count is noted; an empty function is skipped, since
  // calling one throws.
  std::function<void()> during_update;
  std::vector<int> counts_in_update, counts_in_late_update;
  void update() override {
    counts_in_update.push_back(input::touch_count());
    if (during_update) during_update();
  }
  void late_update() override { counts_in_late_update.push_back(input::touch_count()); }
};

TEST_F(InputTest, EventsInjectedDuringAFrameShowInTheNextFrame) {
  auto& watcher = world.create_object("watcher").add_component<input_watcher>();
  watcher.during_update = [&] {
    in.inject_touch(0, touch_phase::began, {1, 1});
    // The hook clears itself as its last act, so only the first frame injects.
    watcher.during_update = nullptr;
  };
  world.step_frames(2);
  EXPECT_EQ(watcher.counts_in_update, (std::vector<int>{0, 1}));
  // In the first frame late_update runs after the injection and still counts 0, which shows that
  // the touch really waits for the next frame.
  EXPECT_EQ(watcher.counts_in_late_update, (std::vector<int>{0, 1}));
  EXPECT_EQ(input::get_touch(0).phase, touch_phase::began);
}

}  // namespace
}  // namespace vx
