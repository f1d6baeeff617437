// A component that records the call-ins it receives, for the core suites.
#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace vx_test {

/// Shared journal of "<object>.<call-in>" lines in the order they happened.
inline std::vector<std::string>& journal() {
  // A static inside an inline function is one object for the whole program, so every test source
  // that includes this header writes to and reads from the same journal.
  static std::vector<std::string> lines;
  return lines;
}

class probe : public vx::behaviour {
  VX_COMPONENT(probe)
 public:
  std::string label = "p";
  float last_float = 0;
  int hits = 0;
  // Empty unless a test sets it. update() checks it first because calling an empty std::function
  // throws.
  std::function<void(probe&)> on_update_hook;

  void awake() override { note("awake"); }
  void on_enable() override { note("on_enable"); }
  void start() override { note("start"); }
  void fixed_update() override { note("fixed_update"); }
  void update() override {
    note("update");
    if (on_update_hook) on_update_hook(*this);
  }
  void late_update() override { note("late_update"); }
  void on_disable() override { note("on_disable"); }
  void on_destroy() override { note("on_destroy"); }

  void ping() {
    note("ping");
    ++hits;
  }
  // Takes an argument, which makes it the registered operation that the timer tests use as one a
  // delayed call cannot make.
  void take_float(float v) {
    last_float = v;
    note("take_float");
    ++hits;
  }
  void take_text(const std::string& s) { note("take_text:" + s); }
  void tick() { note("tick"); }
  vx::routine blink();

  void note(const std::string& what) { journal().push_back(label + "." + what); }
};

// Starting it journals "blink0", half a second of game time later comes "blink1", and one frame
// after that "blink2". It reads members after each wait, so it must not be resumed once the probe
// is gone.
inline vx::routine probe::blink() {
  note("blink0");
  co_await vx::seconds(0.5f);
  note("blink1");
  co_await vx::next_frame();
  note("blink2");
}

// These strings are the names that invoke() and start_routine() are given in the tests.
inline void probe::describe(vx::type_builder<probe>& t) {
  t.field<&probe::label>("label")
      .field<&probe::last_float>("last_float")
      .message<&probe::ping>("ping")
      .message<&probe::take_float>("take_float")
      .message<&probe::take_text>("take_text")
      .message<&probe::tick>("tick")
      .message<&probe::blink>("blink");
}

/// Returns and clears the journal lines that mention `label`.
inline std::vector<std::string> take_journal() {
  std::vector<std::string> out;
  // Swapping with an empty vector hands over the lines without copying them and leaves the journal
  // empty for the next measurement.
  out.swap(journal());
  return out;
}

}  // namespace vx_test
