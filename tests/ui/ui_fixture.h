// A small UI world for the ui suite: a canvas, elements placed by their rectangle in canvas units,
// fingers driven through the input system, and components that record what reaches them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/message_recorder.h"

namespace vx::ui_test {

/// Records every pointer event it gets as "<label> <event>" lines in a shared journal.
class pointer_probe : public behaviour,
                      public pointer_down_handler,
                      public pointer_up_handler,
                      public drag_handler,
                      public pointer_click_handler {
 public:
  std::string label;
  std::vector<std::string>* journal = nullptr;
  std::vector<pointer_event> drags;

  void on_pointer_down(const pointer_event&) override { note("down"); }
  void on_pointer_up(const pointer_event&) override { note("up"); }
  void on_drag(const pointer_event& e) override {
    drags.push_back(e);
    note("drag");
  }
  void on_pointer_click(const pointer_event&) override { note("click"); }

 private:
  void note(const std::string& what) {
    if (journal) journal->push_back(label + " " + what);
  }
};

/// Operations a button or slider binding can reach, one per argument kind, typed as a real receiver's
/// would be; each call is recorded as "name(arg)", or "name" without one.
class hud_probe : public test_support::message_recorder {
  VX_COMPONENT(hud_probe)
};

class UiTest : public testing::Test {
 protected:
  UiTest() { screen::set_size(1280, 720); }
  ~UiTest() override { screen::set_size(1280, 720); }

  void step() { world.step(1.0f / 60.0f); }

  /// An element under `parent` (the canvas when null) covering `area` in the parent's units, placed by
  /// its lower-left corner.
  game_object& element(const std::string& name, rect area, game_object* parent = nullptr) {
    game_object& o = world.create_object(name, &(parent ? *parent : root).transform());
    auto& r = o.add_component<rect_transform>();
    r.anchor_min = r.anchor_max = r.pivot = {0, 0};
    r.anchored_position = area.min;
    r.size_delta = area.size();
    return o;
  }
  pointer_probe& probe(game_object& o) {
    auto& p = o.add_component<pointer_probe>();
    p.label = o.name();
    p.journal = &journal;
    return p;
  }

  // One frame per finger event, as a person's finger moves.
  void press(vec2 at, int finger = 0) {
    input.inject_touch(finger, touch_phase::began, at);
    step();
  }
  void move(vec2 to, int finger = 0) {
    input.inject_touch(finger, touch_phase::moved, to);
    step();
  }
  void release(vec2 at, int finger = 0) {
    input.inject_touch(finger, touch_phase::ended, at);
    step();
  }
  void tap(vec2 at, int finger = 0) {
    press(at, finger);
    release(at, finger);
  }

  runtime world;
  input_system& input = world.service<input_system>();
  game_object& root = world.create_object("ui");
  canvas& ui_canvas = root.add_component<canvas>();
  event_system& events = world.service<event_system>();
  std::vector<std::string> journal;
};

}  // namespace vx::ui_test
