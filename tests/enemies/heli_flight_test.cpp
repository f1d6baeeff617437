// The helicopters' other movers: the physics flight model's lift and hard turns, the ambient fly-in to the
// first wandering waypoint, and riding along in the player's helicopter.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_text.h"
#include "game/enemies/go_into_heli.h"
#include "game/enemies/heli_mov.h"
#include "game/enemies/heli_movement.h"
#include "game/profile/vocabulary.h"

using namespace game;

namespace {

using vx::vec3;

constexpr float frame = 1.0f / 60;

class heli_flight : public ::testing::Test {
 protected:
  // One world.step(frame) then matches one physics step, which the single-frame velocity checks
  // rest on.
  heli_flight() { world.clock().set_fixed_delta_time(frame); }

  /// A weightless-by-default helicopter body so only the flight model's forces move it.
  heli_mov& body(vec3 at, bool gravity = false) {
    vx::game_object& o = world.create_object("heli_body");
    o.transform().set_position(at);
    auto& rb = o.add_component<vx::rigid_body>();
    // A mass other than 1 keeps force and acceleration apart: lift applied without regard to mass
    // would give half the expected climb. With drag at 0 as well, the speed after one frame is
    // plain acceleration times frame.
    rb.mass = 2;
    rb.use_gravity = gravity;
    rb.drag = 0;
    rb.angular_drag = 0;
    auto& model = o.add_component<heli_mov>();
    model.HelicopterModel = vx::ref<vx::rigid_body>(&rb);
    return model;
  }

  vx::runtime world;
};

TEST_F(heli_flight, lift_fades_from_full_at_the_ground_to_none_at_the_effective_height) {
  struct row {
    float height;
    float share_of_lift;
  };
  // The share is 1 - height / 100, held between 0 and 1: at 25 it is 0.75, so an engine force of
  // 12 gives 12 * 0.75 / 60 = 0.15 units per second after one frame. The rows at -20 and 160 check
  // the two ends of the clamp.
  for (row r : {row{-20, 1}, row{0, 1}, row{25, 0.75f}, row{50, 0.5f}, row{100, 0}, row{160, 0}}) {
    SCOPED_TRACE("height " + std::to_string(r.height));
    heli_mov& heli = body({0, r.height, 0});
    heli.set_EngineForce(12);
    world.step(frame);
    const float climb = heli.HelicopterModel->velocity().y;
    EXPECT_NEAR(climb, 12 * r.share_of_lift * frame, 1e-4f) << "lift is per unit of mass";
    world.destroy_immediate(heli.object());
  }
}

TEST_F(heli_flight, lift_pushes_along_the_bodys_own_mast_and_holds_a_hover_against_gravity) {
  heli_mov& banked = body({0, 0, 0});
  // A quarter turn about z lays the mast along the x axis. Half a second at 6 per unit of mass
  // then gives about 3 units per second sideways, and the 2.5 below leaves a margin under that.
  banked.transform().set_rotation(vx::quat::euler(0, 0, 90));
  banked.set_EngineForce(6);
  heli_mov& hovering = body({50, 0, 0}, true);
  // At height 0 the lift is undiminished, so a force of exactly minus gravity cancels it. The body
  // stands 50 units aside, clear of the one sliding sideways.
  hovering.set_EngineForce(-world.service<vx::physics_world>().gravity().y);
  world.step_frames(30, frame);
  const vec3 v = banked.HelicopterModel->velocity();
  EXPECT_NEAR(v.y, 0, 1e-3f) << "a helicopter on its side gets no lift upwards";
  EXPECT_GT(std::abs(v.x), 2.5f) << "it is pushed sideways along its mast";
  EXPECT_NEAR(hovering.HelicopterModel->velocity().y, 0, 1e-3f) << "engine force equal to gravity hovers at the ground";
}

TEST_F(heli_flight, the_engine_force_shows_truncated_on_its_label) {
  struct row {
    float force;
    const char* shown;
  };
  heli_mov& heli = body({0, 0, 0});
  auto& label = world.create_object("label").add_component<vx::ui_text>();
  heli.engine_force_text = vx::ref<vx::ui_text>(&label);
  // The fraction is cut towards zero, so -3.9 shows as -3 and not -4. The label alone loses it:
  // EngineForce() still returns the full value. The trailing space is part of the text.
  for (row r : {row{12.7f, "Engine value [ 12 ] "}, row{0, "Engine value [ 0 ] "}, row{-3.9f, "Engine value [ -3 ] "}}) {
    heli.set_EngineForce(r.force);
    EXPECT_EQ(label.text, r.shown);
    EXPECT_EQ(heli.EngineForce(), r.force);
  }
}

TEST_F(heli_flight, a_hard_turn_input_turns_hard_and_only_in_the_air) {
  struct row {
    float input;
    bool on_ground;
    float turn_force;
    /// Sign of the yaw spin afterwards; 0 = none.
    int spin;
  };
  // Full input either way raises the turn force from 3 to 10, while half input leaves it at 3. The
  // grounded row hangs at height 20 like the others, so it is the IsOnGround flag and not the
  // height that keeps it from turning.
  for (row r : {row{1, false, 10, 1}, row{-1, false, 10, -1}, row{0.5f, false, 3, 1}, row{1, true, 3, 0}}) {
    SCOPED_TRACE("input " + std::to_string(r.input) + (r.on_ground ? " on the ground" : " in the air"));
    heli_mov& heli = body({0, 20, 0});
    heli.right_left_val = r.input;
    heli.IsOnGround = r.on_ground;
    world.step_frames(3, frame);
    EXPECT_EQ(heli.TurnForce, r.turn_force);
    const float yaw_rate = heli.HelicopterModel->angular_velocity().y;
    if (r.spin == 0) {
      EXPECT_EQ(yaw_rate, 0);
    } else {
      EXPECT_GT(yaw_rate * static_cast<float>(r.spin), 0);
    }
    heli.right_left_val = 0;
    world.step(frame);
    if (!r.on_ground) {
      EXPECT_EQ(heli.TurnForce, 3) << "the turn force falls back once the input eases";
    }
    world.destroy_immediate(heli.object());
  }
}

TEST_F(heli_flight, the_fly_in_reaches_the_first_wandering_waypoint_and_then_stops_itself) {
  vx::game_object& holder = world.create_object("wander");
  holder.set_tag(tags::heli_wandering_pos);
  holder.transform().set_position({0, 20, 0});
  vx::game_object& first = world.create_object("first", &holder.transform());
  first.transform().set_position({6, 20, 0});
  world.create_object("second", &first.transform()).transform().set_position({6, 20, 30});
  vx::game_object& flier = world.create_object("flier");
  flier.transform().set_position({0, 20, -8});
  auto& fly_in = flier.add_component<heli_movement>();
  world.step(frame);
  // The holder counts as an entry too, and `second`, a child of `first`, is found one level
  // further down. The target must still be the first point below the holder, not the holder
  // itself.
  ASSERT_EQ(fly_in.way_points.size(), 3u) << "the holder and all that lies below it";
  EXPECT_EQ(fly_in.target_transform.get(), &first.transform());
  const vec3 start = flier.transform().position();
  world.step_frames(60, frame);
  EXPECT_NEAR(vx::distance(start, flier.transform().position()), 3.5f, 0.1f) << "3.5 units per second, straight on";
  EXPECT_FALSE(fly_in.reached);
  // The way from (0, 20, -8) to (6, 20, 0) is 10 units, under three seconds at 3.5 per second; the
  // ten seconds here are a cap that keeps a flier who misses from looping for ever.
  for (int i = 0; i < 60 * 10 && !fly_in.reached; ++i) world.step(frame);
  EXPECT_TRUE(fly_in.reached);
  EXPECT_FALSE(fly_in.enabled()) << "the waypoint chaser takes over";
  const vec3 there = flier.transform().position();
  EXPECT_LT(vx::distance(there, first.transform().position()), heli_movement::arrival_distance);
  world.step_frames(30, frame);
  EXPECT_EQ(flier.transform().position(), there);
}

TEST_F(heli_flight, without_wandering_waypoints_the_fly_in_holds_its_place) {
  vx::game_object& flier = world.create_object("flier");
  flier.transform().set_position({4, 20, -8});
  auto& fly_in = flier.add_component<heli_movement>();
  // Capturing starts before the first step, so an error logged while the mover looks for its
  // waypoints at start-up would be counted as well.
  vx::log_capture log;
  world.step_frames(30, frame);
  EXPECT_EQ(flier.transform().position(), (vec3{4, 20, -8}));
  EXPECT_FALSE(fly_in.reached);
  EXPECT_EQ(log.count(vx::log_level::error), 0);
}

TEST_F(heli_flight, a_rider_boards_the_players_helicopter_where_it_stands_or_stays_put_without_one) {
  for (bool heli_there : {true, false}) {
    SCOPED_TRACE(heli_there ? "with the helicopter" : "without it");
    // Each case gets its own world, so the second one cannot find the helicopter of the first.
    vx::runtime w;
    vx::game_object* heli = nullptr;
    if (heli_there) {
      heli = &w.create_object("player_heli");
      heli->set_tag(tags::player_heli);
      // The helicopter is away from the origin, turned and banked, so a rider whose local position
      // were kept at (5, 5, 5) on parenting would end up somewhere else in the world.
      heli->transform().set_position_and_rotation({100, 50, 0}, vx::quat::euler(0, 90, 10));
    }
    vx::game_object& rider = w.create_object("rider");
    rider.transform().set_position({5, 5, 5});
    rider.add_component<go_into_heli>();
    vx::log_capture log;
    w.step(frame);
    EXPECT_EQ(rider.transform().parent(), heli ? &heli->transform() : nullptr);
    const vec3 p = rider.transform().position();
    EXPECT_NEAR(vx::distance(p, vec3{5, 5, 5}), 0, 1e-3f) << "it keeps its place in the world";
    EXPECT_EQ(log.count(vx::log_level::error), 0);
    if (!heli) continue;
    heli->transform().set_position(heli->transform().position() + vec3{0, 10, 0});
    EXPECT_NEAR(rider.transform().position().y, 15, 1e-3f) << "it rides along";
  }
}

}  // namespace
