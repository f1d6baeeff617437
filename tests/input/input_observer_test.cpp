// The input observer: told of each event in the frame that applies it, so a recording holds what the
// engine saw, and inject_event feeding those events back gives the same frames again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"

namespace vx {
namespace {

using kind = input_event::kind;

struct seen {
  uint64_t frame;
  input_event event;
};

// Steps `frames` frames of a fresh runtime, `inject(input, n)` before frame n, and returns what the observer
// was told and one line of input state per frame.
struct observed_run {
  std::vector<seen> events;
  std::vector<std::string> states;
};

std::string state_of(const input_system& in) {
  std::string s;
  for (const touch& t : in.touches())
    s += "finger " + std::to_string(t.finger_id) + " " + touch_phase_name(t.phase) + " at " +
         std::to_string(t.position.x) + "," + std::to_string(t.position.y) + " by " +
         std::to_string(t.delta_position.x) + "," + std::to_string(t.delta_position.y) + " taps " +
         std::to_string(t.tap_count) + "; ";
  s += "mouse " + std::to_string(in.mouse_position().x) + "," + std::to_string(in.mouse_position().y);
  s += in.get_mouse_button(mouse_button::left) ? " left held" : "";
  s += in.get_mouse_button_down(mouse_button::right) ? " right down" : "";
  s += " scroll " + std::to_string(in.mouse_scroll().y);
  s += in.get_key(key::g) ? " g held" : "";
  s += in.get_key_up(key::g) ? " g up" : "";
  return s;
}

observed_run observe(int frames, const std::function<void(input_system&, int)>& inject) {
  runtime world;
  input_system& in = world.service<input_system>();
  observed_run run;
  in.set_observer([&](const input_event& e, uint64_t frame) { run.events.push_back({frame, e}); });
  for (int n = 1; n <= frames; ++n) {
    inject(in, n);
    world.step(1.0f / 60.0f);
    run.states.push_back(state_of(in));
  }
  return run;
}

// A mouse drag, a quick tap, a key pressed and released before one frame, the wheel and a stray move.
void play_scene(input_system& in, int frame) {
  switch (frame) {
    case 1:
      in.inject_mouse_button(mouse_button::left, true, {40, 50});
      in.inject_key(key::g, true);
      in.inject_key(key::g, false);
      break;
    case 2:
      in.inject_mouse_move({60, 45});
      in.inject_touch(3, touch_phase::began, {500, 300});
      in.inject_touch(3, touch_phase::ended, {500, 300});
      break;
    case 3:
      in.inject_mouse_scroll({0, 2});
      in.inject_touch(3, touch_phase::began, {505, 300});  // a second tap close by
      in.inject_touch(7, touch_phase::moved, {1, 1});      // a finger that is not down
      break;
    case 4:
      in.inject_mouse_button(mouse_button::left, false, {70, 45});
      in.inject_mouse_button(mouse_button::right, true, {70, 45});
      in.inject_touch(3, touch_phase::ended, {505, 300});
      break;
    default: break;
  }
}

TEST(input_observer, hears_each_event_in_the_frame_that_applies_it) {
  const observed_run run = observe(5, play_scene);
  struct expected {
    uint64_t frame;
    kind what;
    int code;
  };
  // The mouse's own finger 0 is reported as the touches it became; g's release, finger 3's ends and finger
  // 0's end behind its last move each wait a frame.
  const expected table[] = {
      {1, kind::mouse_move, 0},    {1, kind::button, 0},     {1, kind::touch, 0},  {1, kind::key, int(key::g)},
      {2, kind::key, int(key::g)}, {2, kind::mouse_move, 0}, {2, kind::touch, 0},  {2, kind::touch, 3},
      {3, kind::touch, 3},         {3, kind::scroll, 0},     {3, kind::touch, 7},  {4, kind::touch, 3},
      {4, kind::mouse_move, 0},    {4, kind::touch, 0},      {4, kind::button, 0}, {4, kind::mouse_move, 0},
      {4, kind::button, 1},        {5, kind::touch, 0},      {5, kind::touch, 3},
  };
  ASSERT_EQ(run.events.size(), std::size(table));
  for (size_t i = 0; i < std::size(table); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(run.events[i].frame, table[i].frame);
    EXPECT_EQ(run.events[i].event.what, table[i].what);
    EXPECT_EQ(run.events[i].event.code, table[i].code);
  }
  EXPECT_TRUE(run.events[3].event.down);
  EXPECT_FALSE(run.events[4].event.down) << "g's release, injected with its press, is applied a frame later";
}

TEST(input_observer, the_observed_events_injected_back_give_the_same_frames) {
  const observed_run recorded = observe(6, play_scene);
  const observed_run replayed = observe(6, [&](input_system& in, int frame) {
    for (const seen& s : recorded.events)
      if (s.frame == static_cast<uint64_t>(frame)) in.inject_event(s.event);
  });
  ASSERT_EQ(replayed.states.size(), recorded.states.size());
  for (size_t i = 0; i < recorded.states.size(); ++i)
    EXPECT_EQ(replayed.states[i], recorded.states[i]) << "frame " << i + 1;
  ASSERT_EQ(replayed.events.size(), recorded.events.size()) << "the mouse's finger came back once, not twice";
}

TEST(input_observer, an_event_injected_by_the_observer_waits_for_the_next_frame) {
  runtime world;
  input_system& in = world.service<input_system>();
  std::vector<uint64_t> frames;
  in.set_observer([&](const input_event& e, uint64_t frame) {
    frames.push_back(frame);
    if (e.what == kind::key && e.down) in.inject_key(key::g, false);
  });
  in.inject_key(key::g, true);
  world.step(1.0f / 60.0f);
  EXPECT_TRUE(in.get_key(key::g));
  world.step(1.0f / 60.0f);
  EXPECT_TRUE(in.get_key_up(key::g));
  EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

}  // namespace
}  // namespace vx
