// The golden bullet's flight: its length from the camera clip, the slow motion that deepens while it
// flies and ends at the impact, and what the spawn does to the soldiers, the scope and the voice.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "game/profile/vocabulary.h"
#include "game/weapons/golden_effect_controller.h"
#include "golden_fixture.h"

namespace golden_test {
namespace {

using game::golden_effect_controller;
namespace msg = game::msg;

// One clip length with the flight it must give. The two lengths are not independent: 2.9 / 14.5 =
// 0.2 and 29 / 14.5 = 2.0.
struct flight_case {
  std::string name;
  float clip_length;
  /// Game seconds from the first frame to the impact: the clip length / 14.5.
  float flight;
  /// Whether the time scale sinks all the way to 0.1 before the bullet arrives.
  bool reaches_floor;
};

// gtest finds this by argument-dependent lookup and prints the case name in a failure message;
// without it the struct would be dumped as raw bytes.
void PrintTo(const flight_case& c, std::ostream* os) { *os << c.name; }

class golden_flight : public golden_world, public ::testing::WithParamInterface<flight_case> {};

// Steps the world frame by frame and checks the time scale after each one, then compares the game
// time flown with the expected flight. Game time runs slower than real time here, so the number of
// frames says nothing directly about the flight's length.
TEST_P(golden_flight, lasts_the_clip_length_over_14_5_while_time_sinks_from_half_toward_a_tenth) {
  const flight_case& c = GetParam();
  set_cam_clip_length(c.clip_length);
  spawn(target);
  EXPECT_FLOAT_EQ(world.time_scale(), 0.5f) << "the spawn itself slows time";

  // Taken after the spawn and before the first step, so the measured time covers exactly the
  // frames flown.
  float start = world.time();
  float previous_scale = world.time_scale();
  float last_dt = 0;
  bool floor_reached = false;
  while (bullet_alive()) {
    // Turns a bullet that never arrives into a failure instead of an endless loop.
    ASSERT_LT(world.frame_count(), 5000u) << "the bullet never arrived";
    world.step(frame);
    last_dt = world.delta_time();
    // The frame of the impact sets the scale back to 1, which would break the rule below that it
    // never rises, so that frame is left out.
    if (!bullet_alive()) break;
    float scale = world.time_scale();
    EXPECT_LE(scale, previous_scale);
    EXPECT_LE(previous_scale - scale, 0.5f * last_dt + 1e-6f) << "the scale sinks by at most 0.5 per game second";
    EXPECT_GE(scale, 0.1f);
    // Exact equality is meant: the scale has to stop at 0.1 itself, not merely come near it.
    floor_reached = floor_reached || scale == 0.1f;
    previous_scale = scale;
  }
  float flown = world.time() - start;
  // Arrival is only seen at the end of a frame, so the flight may run over by up to the last
  // frame's game time, but must not fall short.
  EXPECT_GE(flown, c.flight - 1e-4f);
  EXPECT_LE(flown, c.flight + last_dt + 1e-4f);
  EXPECT_EQ(floor_reached, c.reaches_floor);
  EXPECT_FLOAT_EQ(world.time_scale(), 1.0f) << "the impact restores normal time";
}

INSTANTIATE_TEST_SUITE_P(clips, golden_flight,
                         ::testing::Values(flight_case{"authored_2_9_s", 2.9f, 0.2f, false},
                                           flight_case{"half_as_long", 1.45f, 0.1f, false},
                                           flight_case{"ten_times_as_long", 29.0f, 2.0f, true}),
                         case_name{});

TEST_F(golden_world, authored_flight_takes_about_half_a_second_of_real_time_and_arrives_at_the_hit_point) {
  vx::game_object& bullet = spawn(target);
  vx::vec3 last_position;
  // The position is read only while the bullet lives, since the reference must not be used
  // afterwards. The condition is checked before each step, so the last value kept is that of the
  // last frame before the impact.
  int frames = step_until([&] {
    if (bullet_alive()) last_position = bullet.transform().position();
    return !bullet_alive();
  });
  float real_seconds = static_cast<float>(frames) * frame;
  // The flight is 0.2 game seconds. At a steady scale of 0.5 that would be 0.4 real seconds; as
  // the scale sinks to about 0.4 on the way, it comes to roughly 0.45, or some 27 frames.
  EXPECT_GT(real_seconds, 0.4f);
  EXPECT_LT(real_seconds, 0.5f);
  // The last frame seen before the impact is at most one frame's flight (at the first, fastest scale) short.
  float one_frame = vx::distance(muzzle, hit_point) * (0.5f * frame) / 0.2f;
  // The path is about 99.4 long, and the first frame covers (0.5 / 60) / 0.2 = 1/24 of it, so the
  // bound is about 4.1.
  EXPECT_LT(vx::distance(last_position, hit_point), one_frame);
  // A positive product means the position still lies on the muzzle's side of the hit point.
  EXPECT_GT(vx::dot(last_position - hit_point, muzzle - hit_point), 0) << "it never passed the target in flight";
}

TEST_F(golden_world, flight_runs_along_the_straight_line_from_muzzle_to_hit_point) {
  vx::game_object& bullet = spawn(target);
  // The bullet has to have left the muzzle first: the direction from the muzzle to a bullet still
  // there would have no length to normalise.
  world.step(frame);
  world.step(frame);
  vx::vec3 along = bullet.transform().position() - muzzle;
  vx::vec3 line = hit_point - muzzle;
  EXPECT_NEAR(vx::distance(vx::normalize(along), vx::normalize(line)), 0, 1e-4f);
  EXPECT_NEAR(vx::dot(vx::normalize(bullet.transform().forward()), vx::normalize(line)), 1, 1e-4f)
      << "the bullet faces its target";
}

TEST_F(golden_world, spawn_freezes_every_soldier_slows_time_hides_the_scope_and_calls_the_golden_shot) {
  spawn(target);
  EXPECT_TRUE(golden_effect_controller::is_golden_bullet);
  EXPECT_FLOAT_EQ(world.time_scale(), 0.5f);
  EXPECT_FALSE(scope->active_self());
  // The soldier who was not hit must be frozen too, and each of them told once.
  for (vx::game_object* s : {target, other_soldier})
    EXPECT_EQ(s->get_component<soldier_probe>()->count(msg::golden_shot_stop_navmesh_agent), 1);
  const voice_probe& heard = *voice->get_component<voice_probe>();
  EXPECT_EQ(heard.count(msg::play_golden_shot), 0) << "the voice cue comes with the first frame";

  world.step(frame);
  EXPECT_EQ(heard.count(msg::play_golden_shot), 1);
  fly_to_impact();
  EXPECT_TRUE(scope->active_self()) << "the impact shows the scope again";
  // Still one after the whole flight: the cue belongs to the first frame and is not repeated.
  EXPECT_EQ(heard.count(msg::play_golden_shot), 1);
}

TEST_F(golden_world, without_scope_overlay_or_voice_player_the_effect_runs_all_the_same) {
  // Both objects go before the spawn, so the effect finds neither. The fixture's pointers to them
  // must not be used after this.
  world.destroy_immediate(*scope);
  world.destroy_immediate(*voice);
  spawn(target);
  fly_to_impact();
  // The flag outlives the bullet until the camera is home, so reaching the impact is not enough
  // here.
  step_until([this] { return !golden_effect_controller::is_golden_bullet; });
  EXPECT_FALSE(golden_effect_controller::is_golden_bullet);
  EXPECT_EQ(damage_log(), std::vector<float>{10000.0f});
  EXPECT_FALSE(logs.contains("has no receiver"));
  EXPECT_FALSE(logs.contains("but was sent"));
}

TEST_F(golden_world, a_missing_camera_clip_is_reported_and_the_bullet_arrives_at_once) {
  // The cam child has an animation component but no clip, so there is no length to time the flight
  // by. The effect must still finish: one step later the bullet is gone, time is normal and the
  // damage has landed. The text is stored under the full path, while the spawn names it without
  // "prefabs/" and ".json".
  vx::assets().add_text("prefabs/test/clipless_bullet.json", R"({
    "name": "clipless", "components": [
      {"type": "golden_effect_controller", "cam_object": "@cam"},
      {"type": "golden_bullet_sounds", "audio_player": "@sound:audio_source"},
      {"type": "golden_bullet_starter"},
      {"type": "fade_in_out", "render_to_fade": "@sound:mesh_renderer"}],
    "children": [
      {"name": "cam", "components": [{"type": "animation"}, {"type": "goBack_to_player"}]},
      {"name": "sound", "components": [{"type": "audio_source", "play_on_awake": false},
        {"type": "mesh_filter", "primitive": "sphere"}, {"type": "mesh_renderer"}]}]})");
  spawn(target, "test/clipless_bullet");
  world.step(frame);
  EXPECT_TRUE(logs.contains("has no clip \"cam_anim1\""));
  EXPECT_FALSE(bullet_alive());
  EXPECT_FLOAT_EQ(world.time_scale(), 1.0f);
  EXPECT_EQ(damage_log(), std::vector<float>{10000.0f});
}

}  // namespace
}  // namespace golden_test
