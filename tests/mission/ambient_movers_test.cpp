// The ambient movers: the waypoint chaser cycles through the waypoints below its container, alerting the
// soldiers or losing the mission where a waypoint says so, and the slide-in mover comes to rest where it
// was placed, also while the game is paused.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/mission/bird_movement_1.h"
#include "game/mission/curveMove.h"
#include "game/mission/speed_giver.h"
#include "game/profile/vocabulary.h"
#include "tests/mission/probes.h"

namespace mission_test {
namespace {

constexpr float frame = 1.0f / 60;

// One stop of the chaser's route; the flags are copied to the speed_giver of the object made for
// it.
struct waypoint {
  vx::vec3 at;
  bool alert = false, fail = false;
};

// A field for one chaser: "env", a HUD that records what reaches it, two soldiers that do the same, and the
// waypoint container; made afresh for each case.
class chaser_field {
 public:
  // The event log outlives a single field, so it is cleared first; otherwise counts from an
  // earlier case would add up. The surroundings are all in place before chaser() adds the bird.
  explicit chaser_field(const std::vector<waypoint>& list) {
    clear_events();
    world.create_object("env").set_tag(game::tags::env);
    vx::game_object& hud = world.create_object("hud");
    hud.set_tag(game::tags::ingamegui);
    hud.add_component<message_probe>();
    // Two soldiers show that an alert reaches everyone with the tag: with a single one, a message
    // to just the first match would look the same.
    for (int i = 0; i < 2; ++i) {
      vx::game_object& s = world.create_object("soldier");
      s.set_tag(game::tags::enemy_soldier);
      s.add_component<message_probe>();
    }
    // An empty list leaves out the container as well; a test that wants an empty container adds it
    // itself.
    if (list.empty()) return;
    vx::game_object& hub = world.create_object("hub");
    hub.set_tag(game::tags::heli_wandering_pos);
    for (const waypoint& w : list) {
      vx::game_object& p = world.create_object("waypoint", &hub.transform());
      p.transform().set_position(w.at);
      auto& g = p.add_component<game::speed_giver>();
      g.speed = 3;
      g.can_alert = w.alert;
      g.can_fail_level = w.fail;
    }
  }

  game::bird_movement_1& chaser(vx::vec3 at) {
    vx::game_object& o = world.create_object("bird");
    o.transform().set_position(at);
    return o.add_component<game::bird_movement_1>();
  }

  vx::runtime world;
};

TEST(chaser, visits_the_waypoints_in_turn_and_never_the_container) {
  chaser_field f({{{0, 0, 30}}, {{30, 0, 30}}, {{30, 0, 0}}});
  auto& bird = f.chaser({0, 0, 0});
  vx::runtime& world = f.world;
  world.step(frame);
  // Entry 0 stands for the container, so the first target is 1 and three waypoints occupy 1 to 3.
  // A 0 in the list would mean the bird had headed for the container.
  std::vector<int> visited{bird.rand_pt};
  for (int i = 0; i < 60 * 120 && visited.size() < 6; ++i) {
    const int before = bird.rand_pt;
    world.step(frame);
    // Only changes of target are recorded, so the list holds the order of the stops whatever the
    // number of frames between them. The loop ends after six entries or 7200 frames.
    if (bird.rand_pt != before) visited.push_back(bird.rand_pt);
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

TEST(chaser, a_waypoint_alerts_the_soldiers_or_loses_the_mission_as_it_says) {
  struct row {
    const char* what;
    waypoint first;
    bool alerts, loses;
  };
  for (const row& r : {row{"alert", {{0, 0, 20}, true, false}, true, false},
                       row{"fail", {{0, 0, 20}, false, true}, false, true},
                       row{"plain", {{0, 0, 20}}, false, false}}) {
    SCOPED_TRACE(r.what);
    // The second waypoint carries no flags, so whatever is logged comes from the first.
    chaser_field f({r.first, {{50, 0, 50}}});
    auto& bird = f.chaser({0, 0, 0});
    vx::runtime& world = f.world;
    world.step(frame);
    // Stops in the very frame the target changes, so the position checked below is still the one
    // at arrival. The half unit added there allows for movement within that frame.
    for (int i = 0; i < 60 * 10 && bird.rand_pt == 1; ++i) world.step(frame);
    ASSERT_EQ(bird.rand_pt, 2) << "it reached the first waypoint";
    EXPECT_LE((bird.transform().position() - r.first.at).length(), game::bird_movement_1::arrival_distance + 0.5f);
    EXPECT_EQ(events_named("start_action").size(), r.alerts ? 2u : 0u);
    EXPECT_EQ(events_named("game_lost_called").size(), r.loses ? 1u : 0u);
  }
}

TEST(chaser, with_fewer_than_two_waypoint_entries_never_moves) {
  // The container counts as an entry itself, so without waypoints below it there is one entry and
  // still nowhere to go.
  for (bool with_container : {false, true}) {
    SCOPED_TRACE(with_container ? "a container without waypoints" : "no container");
    chaser_field f({});
    if (with_container) f.world.create_object("hub").set_tag(game::tags::heli_wandering_pos);
    auto& bird = f.chaser({1, 2, 3});
    f.world.step_frames(120, frame);
    EXPECT_FALSE(bird.is_moving);
    EXPECT_EQ(bird.transform().position(), (vx::vec3{1, 2, 3}));
  }
}

TEST(slide_in, a_panel_enabled_while_paused_slides_in_by_a_fixed_step_a_frame) {
  vx::runtime world;
  // At a time scale of zero the scaled frame time is zero too, so a slide driven by it would never
  // advance.
  world.set_time_scale(0);
  vx::game_object& panel = world.create_object("panel");
  panel.transform().set_position({5, 0, 0});
  vx::game_object& follow_up = world.create_object("next");
  // The panel is placed before the component is added, because the position it has then is where
  // the slide must end.
  auto& slide = panel.add_component<game::curveMove>();
  slide.next_obj.emplace_back(follow_up);
  world.step(frame);
  // The slide starts at about 5 - 200 = -195, and one step must not bring it past -150.
  EXPECT_LT(panel.transform().position().x, -150) << "it starts 200 units off";
  // Ten frames have now run, 10 * 0.025 = 0.25, which is short of the 0.4 that shows the next
  // object; nine more make 0.475.
  world.step_frames(9, frame);
  EXPECT_FALSE(follow_up.active_self()) << "hidden until the slide is 40% on";
  world.step_frames(9, frame);
  EXPECT_TRUE(follow_up.active_self()) << "and shown then";
  world.step_frames(19, frame);
  EXPECT_LT(slide.incrementStep, 1) << "38 frames of 0.025";
  // This makes 42 frames, or 1.05. Checking at 38 and 42 leaves room around the exact fortieth
  // frame, where summed rounding could tip the result either way.
  world.step_frames(4, frame);
  EXPECT_GE(slide.incrementStep, 1) << "about 40";
  EXPECT_EQ(panel.transform().position(), (vx::vec3{5, 0, 0}));
}

}  // namespace
}  // namespace mission_test
