/*
 * Drives a runtime in frames of a tenth of a second and checks in which frame delayed calls and
 * routines run, using the journal that the probe writes. The fixture steps once before each test
 * so that the start-up call-ins are over, then clears the journal. Its step() advances the world
 * and returns the journal without the per-frame lines. The journal outlives each world and also
 * records enabling, disabling and destruction, so tests drop such lines with take_journal() before
 * the step they measure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "probe.h"

using namespace vx;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vx_test::probe;
using vx_test::take_journal;

namespace {

constexpr float frame = 0.1f;

class timers : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lines left by an earlier test would otherwise still be in the shared journal.
    take_journal();
    p = &world.create_object("o").add_component<probe>();
    world.step(frame);
    take_journal();
  }
  /// Steps and returns what the probe did besides its frame call-ins.
  std::vector<std::string> step(int frames = 1) {
    world.step_frames(frames, frame);
    std::vector<std::string> out;
    // The substring "update" also matches fixed_update and late_update, so one test drops all
    // three. A label or text containing that word would vanish from the result too.
    for (auto& l : take_journal())
      if (l.find("update") == std::string::npos) out.push_back(l);
    return out;
  }
  runtime world;
  probe* p = nullptr;
};

// Two frames bring 0.2 s, short of the 0.25 s delay, and the third brings 0.3 s, so the call lands
// in frame three. It is a single call, so nothing is pending afterwards.
TEST_F(timers, invoke_runs_by_name_after_game_time) {
  p->invoke("tick", 0.25f);
  EXPECT_TRUE(p->is_invoking("tick"));
  EXPECT_THAT(step(2), IsEmpty());
  EXPECT_THAT(step(1), ElementsAre("p.tick"));
  EXPECT_FALSE(p->is_invoking("tick"));
}

// The twenty frames at scale zero add nothing to the 0.15 s delay. Once time runs again, the first
// frame reaches 0.1 s and the second 0.2 s, which makes the call.
TEST_F(timers, invoke_is_held_while_time_scale_is_zero) {
  world.set_time_scale(0);
  p->invoke("tick", 0.15f);
  EXPECT_THAT(step(20), IsEmpty());
  world.set_time_scale(1);
  EXPECT_THAT(step(1), IsEmpty());
  EXPECT_THAT(step(1), ElementsAre("p.tick"));
}

// The second argument is the delay to the first call and the third the interval after it: calls
// fall at 0.1 s and 0.3 s, so frame two is silent. The cancel comes before the one due at 0.5 s.
TEST_F(timers, repeating_invoke_and_cancel) {
  p->invoke("tick", 0.1f, 0.2f);
  EXPECT_THAT(step(1), ElementsAre("p.tick"));
  EXPECT_THAT(step(1), IsEmpty());
  EXPECT_THAT(step(1), ElementsAre("p.tick"));
  p->cancel_invoke("tick");
  EXPECT_THAT(step(5), IsEmpty());
}

TEST_F(timers, a_delayed_call_that_cannot_be_made_says_why_and_the_other_calls_run) {
  struct row {
    const char* method;
    const char* logged;
  };
  const row rows[] = {
      {"nothing_here", "invoke \"nothing_here\": probe on \"o\" has no operation of that name; a delayed call reaches"},
      {"take_float", "invoke \"take_float\": probe on \"o\" takes float; a delayed call reaches"},
  };
  for (const row& r : rows) {
    // A fresh capture for each row keeps one row's message from satisfying the next row's check.
    log_capture log;
    p->invoke(r.method, 0);
    // Queued after the call that fails, so a failure that stopped the remaining calls would show
    // up as a missing "p.tick".
    p->invoke("tick", 0);
    take_journal();
    EXPECT_THAT(step(1), ElementsAre("p.tick")) << r.method;
    EXPECT_TRUE(log.contains(r.logged)) << r.method;
  }
}

TEST_F(timers, invokes_still_run_on_inactive_objects_but_die_with_their_component) {
  p->invoke("tick", 0.1f);
  p->object().set_active(false);
  take_journal();
  EXPECT_THAT(step(1), ElementsAre("p.tick"));
  p->object().set_active(true);
  // Due in the first of the three frames stepped below, had the object not been destroyed.
  p->invoke("tick", 0.1f);
  world.destroy(p->object());
  auto lines = step(3);
  // Counts ticks instead of expecting an empty list, because destroying the object may journal its
  // own call-ins.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "p.tick"), 0);
}

// The 0.5 s wait ends in the fifth frame, after four silent ones, and next_frame() then costs
// exactly one more. The routine returns after "blink2", so the running count falls to zero.
TEST_F(timers, routine_runs_at_once_then_resumes_on_game_time) {
  p->start_routine("blink");
  EXPECT_THAT(take_journal(), ElementsAre("p.blink0"));
  EXPECT_THAT(step(4), IsEmpty());
  EXPECT_THAT(step(1), ElementsAre("p.blink1"));
  EXPECT_THAT(step(1), ElementsAre("p.blink2"));
  EXPECT_EQ(world.running_routine_count(), 0u);
}

TEST_F(timers, a_routine_that_cannot_start_says_why_and_nothing_of_it_runs) {
  struct row {
    const char* routine;
    bool active;
    const char* logged;
  };
  // The rows cover an unknown name, a registered operation that is not a routine, and a real
  // routine whose object is inactive.
  const row rows[] = {
      {"no_such", true, "start_routine \"no_such\": probe on \"o\" has no routine of that name; register the routine"},
      {"take_float", true,
       "start_routine \"take_float\": probe on \"o\" has an operation of that name, but it takes float;"},
      {"blink", false, "start_routine \"blink\": probe on \"o\" is on an inactive object; activate the object"},
  };
  for (const row& r : rows) {
    p->object().set_active(r.active);
    // Switching the object on or off journals on_enable or on_disable, which must not be mistaken
    // for output of the routine.
    take_journal();
    log_capture log;
    p->start_routine(r.routine);
    EXPECT_THAT(step(2), IsEmpty()) << r.routine;
    EXPECT_TRUE(log.contains(r.logged)) << r.routine;
    EXPECT_EQ(world.running_routine_count(), 0u) << r.routine;
  }
}

TEST_F(timers, routine_waits_while_time_scale_is_zero_and_real_time_waits_do_not) {
  p->start_routine(p->blink(), "blink");
  take_journal();
  world.set_time_scale(0);
  EXPECT_THAT(step(30), IsEmpty());

  bool real_done = false;
  // The closure holds the captures that the coroutine reads after resuming, so it is a named local
  // that outlives the wait and not a temporary.
  auto real_wait = [&]() -> routine {
    co_await real_seconds(0.25f);
    real_done = true;
  };
  p->start_routine(real_wait());
  // Three frames bring 0.3 s of real time, past the 0.25 s wait, while the time scale is still
  // zero.
  step(3);
  EXPECT_TRUE(real_done);
}

TEST(routines, stop_by_name_on_deactivation_and_with_their_component) {
  struct row {
    const char* how;
    std::function<void(runtime&, probe&)> stop;
  };
  const row rows[] = {
      {"stop_routine", [](runtime&, probe& q) { q.stop_routine("blink"); }},
      {"stop_all", [](runtime&, probe& q) { q.stop_all_routines(); }},
      {"deactivate", [](runtime&, probe& q) { q.object().set_active(false); }},
      {"destroy", [](runtime& w, probe& q) { w.destroy(q.object()); }},
  };
  for (const row& r : rows) {
    // Each row gets its own runtime, because the last way of stopping destroys the object. After
    // that row's stop, q dangles and only w may be used.
    runtime w;
    probe& q = w.create_object("q").add_component<probe>();
    w.step(frame);
    q.start_routine("blink");
    take_journal();
    r.stop(w, q);
    w.step_frames(10, frame);
    auto lines = take_journal();
    // The prefix is the probe's label, "p" by default, not the object's name "q". Ten frames are 1
    // s, twice the wait before "blink1", so a routine that survived would have written it.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "p.blink1"), 0) << r.how;
    EXPECT_EQ(w.running_routine_count(), 0u) << r.how;
  }
}

TEST_F(timers, disabled_component_keeps_its_routines) {
  p->start_routine("blink");
  p->set_enabled(false);
  take_journal();
  EXPECT_THAT(step(5), ElementsAre("p.blink1"));
}

// The inner routine starts inside start_routine(), so 1 is there before any step. Its 0.15 s wait
// ends in the second frame, and the outer one continues in that same frame: 2 and 3 arrive
// together.
TEST_F(timers, awaiting_a_routine_runs_it_to_completion_first) {
  std::vector<int> order;
  auto inner = [&]() -> routine {
    order.push_back(1);
    co_await seconds(0.15f);
    order.push_back(2);
  };
  auto outer = [&]() -> routine {
    co_await inner();
    order.push_back(3);
  };
  p->start_routine(outer());
  EXPECT_THAT(order, ElementsAre(1));
  step(1);
  EXPECT_THAT(order, ElementsAre(1));
  step(1);
  EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

}  // namespace
