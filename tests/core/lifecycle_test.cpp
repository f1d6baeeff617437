/*
 * Drives a runtime by hand, one step per frame, and checks which callbacks its components get and
 * in what order. Probes append lines such as "a.update" to a journal shared by the tests, and
 * take_journal returns those lines and empties it. Tests therefore take the journal once after
 * setting up, to drop the awake and enable lines, and again after the step they examine. Hooks on
 * a probe let a test create, destroy or fail in the middle of a frame. The last test uses a clock
 * probe instead, to check the time seen inside fixed steps.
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

// Shorter than the 0.02 s fixed step, so a first step of this length runs no fixed_update, and the
// exact lists below leave it out.
constexpr float frame = 1.0f / 60.0f;

class lifecycle : public ::testing::Test {
 protected:
  // The journal outlives a test, so lines left by an earlier one are dropped first.
  void SetUp() override { take_journal(); }
  // The label is set only after add_component has run awake and on_enable, so on an active object
  // those two lines read "p.awake" and "p.on_enable" whatever label is passed. The world owns the
  // probe.
  probe& make(const std::string& label, vx::transform* parent = nullptr) {
    game_object& o = world.create_object(label, parent);
    probe& p = o.add_component<probe>();
    p.label = label;
    return p;
  }
  runtime world;
};

TEST_F(lifecycle, add_component_awakens_and_enables_before_returning) {
  game_object& o = world.create_object("a");
  o.add_component<probe>();  // label is still the default "p" while awake runs
  EXPECT_THAT(take_journal(), ElementsAre("p.awake", "p.on_enable"));
}

// The delta is exactly one fixed step, so fixed_update shows up once in the order.
TEST_F(lifecycle, first_frame_runs_start_then_fixed_then_update_then_late) {
  make("a");
  take_journal();
  world.step(0.02f);
  EXPECT_THAT(take_journal(), ElementsAre("a.start", "a.fixed_update", "a.update", "a.late_update"));
}

TEST_F(lifecycle, fixed_steps_follow_scaled_time) {
  struct row {
    float scale, delta;
    int fixed_steps;
  };
  // Steps follow delta times scale: 0.04 at half scale is 0.02 and gives one, and 0.05 gives two
  // with 0.01 left over. A 5 s frame would hold 250 but runs 16, so one long frame cannot set off
  // an unbounded catch-up. Each row has its own runtime, so no leftover time carries over.
  for (row r : {row{1, 0.02f, 1}, row{1, 0.05f, 2}, row{0, 0.05f, 0}, row{0.5f, 0.04f, 1}, row{1, 5.0f, 16}}) {
    runtime w;
    probe& p = w.create_object("x").add_component<probe>();
    p.label = "x";
    w.set_time_scale(r.scale);
    take_journal();
    w.step(r.delta);
    auto lines = take_journal();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "x.fixed_update"), r.fixed_steps)
        << "scale " << r.scale << " delta " << r.delta;
  }
}

TEST_F(lifecycle, objects_created_in_update_start_next_frame_and_skip_this_late_update) {
  probe& spawner = make("spawner");
  bool spawned = false;
  // The flag limits the hook to one child; without it the second frame would spawn again.
  spawner.on_update_hook = [&](probe&) {
    if (spawned) return;
    spawned = true;
    make("child");
  };
  take_journal();
  world.step(frame);
  auto first = take_journal();
  EXPECT_THAT(first, ElementsAre("spawner.start", "spawner.update", "p.awake", "p.on_enable", "spawner.late_update"));
  world.step(frame);
  auto second = take_journal();
  EXPECT_EQ(second.front(), "child.start");
}

TEST_F(lifecycle, destroy_waits_for_end_of_frame_children_first) {
  probe& parent = make("parent");
  make("kid", &parent.transform());
  world.step(frame);
  take_journal();
  // The handle does not keep the object alive, so it can show when the object goes.
  ref<game_object> handle = parent.object().self();
  parent.on_update_hook = [&](probe& self) {
    world.destroy(self.object());
    EXPECT_TRUE(handle) << "still alive until the end of the frame";
  };
  world.step(frame);
  auto lines = take_journal();
  // The frame's ordinary calls come first in the journal, so only its last four lines, the
  // teardown, are compared. The kid is torn down completely before its parent is disabled.
  std::vector<std::string> tail(lines.end() - 4, lines.end());
  EXPECT_THAT(tail, ElementsAre("kid.on_disable", "kid.on_destroy", "parent.on_disable", "parent.on_destroy"));
  EXPECT_FALSE(handle);
  EXPECT_EQ(world.object_count(), 0u);
}

// Results come in creation order. Passing true also admits components on inactive objects, which
// is why hidden, made first, then wins the single search.
TEST_F(lifecycle, searches_by_type_see_live_components_in_order_and_inactive_ones_only_when_asked) {
  probe& hidden = make("hidden");
  hidden.object().set_active(false);
  probe& first = make("first");
  probe& second = make("second");
  EXPECT_EQ(world.find_object_of_type<probe>(), &first);
  EXPECT_EQ(world.find_object_of_type<probe>(true), &hidden);
  EXPECT_THAT(world.find_objects_of_type<probe>(), ElementsAre(&first, &second));
  EXPECT_THAT(world.find_components(first.type(), true), ElementsAre(&hidden, &first, &second));
  world.destroy(first);
  EXPECT_EQ(world.find_object_of_type<probe>(), &second) << "a component on its way out is no longer found";
}

// At scale 0, 60 frames pass without using up any of the delay. Afterwards 29 frames make about
// 0.483 s, short of 0.5, and two more make about 0.517. Stopping on either side of frame 30 keeps
// float rounding from deciding the result.
TEST_F(lifecycle, delayed_destroy_uses_game_time) {
  probe& p = make("a");
  ref<game_object> handle = p.object().self();
  world.destroy(p.object(), 0.5f);
  world.set_time_scale(0);
  world.step_frames(60, frame);
  EXPECT_TRUE(handle) << "game time is frozen";
  world.set_time_scale(1);
  world.step_frames(29, frame);
  EXPECT_TRUE(handle);
  world.step_frames(2, frame);
  EXPECT_FALSE(handle);
}

// The parent is told before the child both ways. The kid's active_self stays true while its parent
// is off, which is how it comes back without being switched on itself. The late probe gets its
// label before its delayed awake, so that line carries "late".
TEST_F(lifecycle, deactivation_propagates_and_reactivation_awakens_late_components) {
  probe& root = make("root");
  probe& kid = make("kid", &root.transform());
  world.step(frame);
  take_journal();
  root.object().set_active(false);
  EXPECT_FALSE(kid.object().active_in_hierarchy());
  EXPECT_TRUE(kid.object().active_self());
  EXPECT_THAT(take_journal(), ElementsAre("root.on_disable", "kid.on_disable"));
  world.step(frame);
  EXPECT_THAT(take_journal(), IsEmpty());

  game_object& late = world.create_object("late", &kid.transform());
  probe& l = late.add_component<probe>();
  l.label = "late";
  EXPECT_THAT(take_journal(), IsEmpty()) << "components of inactive objects are not awakened";
  root.object().set_active(true);
  EXPECT_THAT(take_journal(), ElementsAre("root.on_enable", "kid.on_enable", "late.awake", "late.on_enable"));
}

// Disabling stops the frame callbacks but does not take the component out of message delivery,
// unlike deactivating its object.
TEST_F(lifecycle, disabled_component_gets_no_frame_calls_but_still_messages) {
  probe& p = make("a");
  world.step(frame);
  p.set_enabled(false);
  take_journal();
  world.step(frame);
  EXPECT_TRUE(world.send_message(p.object(), "ping"));
  EXPECT_THAT(take_journal(), ElementsAre("a.ping"));
}

TEST_F(lifecycle, missing_reference_in_update_is_logged_and_the_frame_goes_on) {
  probe& bad = make("bad");
  make("good");
  ref<game_object> gone;
  // The handle is empty, so using it throws missing_reference inside the update. The runtime must
  // catch that for each component, or good would lose its update too.
  bad.on_update_hook = [&](probe&) { gone->set_name("x"); };
  log_capture log;
  world.step(frame);
  EXPECT_TRUE(log.contains("missing reference in update of probe on \"bad\""));
  auto lines = take_journal();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "good.update"), lines.end());
}

// A handle must tell its object from a later one in the same slot, so reading empty cannot depend
// on the slot being vacant.
TEST_F(lifecycle, handles_read_empty_after_destroy_and_slots_are_reused_safely) {
  game_object& a = world.create_object("a");
  probe& pa = a.add_component<probe>();
  ref<game_object> ra(a);
  ref<probe> rp(pa);
  world.destroy(a);  // outside a frame: takes effect at once
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rp);
  EXPECT_THROW((void)ra->name(), missing_reference);
  game_object& b = world.create_object("b");  // may reuse a's slot
  EXPECT_FALSE(ra) << "a new object in the same slot is not the old one";
  EXPECT_EQ(ref<game_object>(b)->name(), "b");
}

// Persistence belongs to the root and covers its children: keep_child stays without being marked,
// while the unmarked root goes.
TEST_F(lifecycle, unload_keeps_persistent_roots) {
  probe& keep = make("keep");
  make("keep_child", &keep.transform());
  make("scene");
  world.dont_destroy_on_load(keep.object());
  world.unload_scene_objects();
  std::vector<std::string> names;
  for (game_object* o : world.root_objects()) names.push_back(o->name());
  EXPECT_THAT(names, ElementsAre("keep"));
  EXPECT_EQ(keep.transform().child_count(), 1u);
}

}  // namespace

namespace {

/// Records the game time it sees in each fixed step.
class fixed_clock_probe : public vx::behaviour {
 public:
  std::vector<float> seen;
  // Reads the time during the step itself, since afterwards the world shows the time of the whole
  // frame.
  void fixed_update() override { seen.push_back(world().time()); }
};

// Each fixed step sees its own time, 0.02 and then 0.04, and not the frame's 0.05, which the world
// shows once the step is over.
TEST(fixed_steps, see_the_time_of_their_own_step) {
  vx::runtime world;
  auto& p = world.create_object("p").add_component<fixed_clock_probe>();
  world.step(0.05f);  // two fixed steps of 0.02 s inside one 0.05 s frame
  ASSERT_EQ(p.seen.size(), 2u);
  EXPECT_NEAR(p.seen[0], 0.02f, 1e-6f);
  EXPECT_NEAR(p.seen[1], 0.04f, 1e-6f);
  EXPECT_NEAR(world.time(), 0.05f, 1e-6f);
}

}  // namespace
