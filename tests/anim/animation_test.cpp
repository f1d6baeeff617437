// Named-clip animation: play, cross-fade, stop and is-playing; clips that play once ending after
// length / speed of game time; wrap modes; normalized time; playing the default clip at start.
#include "engine/anim/animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "anim_fixture.h"
#include "engine/core/log.h"

namespace {

using anim_test::anim_world;
using anim_test::frame;
using animation_playback = anim_world;
using animation_time = anim_world;

// Plays one clip from its first update, as the game's components do.
class plays_in_update : public vx::behaviour {
 public:
  // A one-shot request: update plays the named clip and clears the name, so later updates do not
  // start it again.
  std::string clip_name;
  void update() override {
    if (!clip_name.empty()) object().get_component<vx::animation>()->play(clip_name);
    clip_name.clear();
  }
};

// Shoot and Reload give no wrap mode and so play once; idle loops.
vx::animation& rifle(vx::runtime& world) {
  auto& anim = world.create_object("rifle").add_component<vx::animation>();
  anim.add_clip("idle", 1, vx::wrap_mode::loop);
  anim.add_clip("Shoot", 0.5f);
  anim.add_clip("Reload", 1);
  return anim;
}

TEST_F(animation_playback, play_switches_clips_at_once_and_stop_rewinds) {
  vx::animation& anim = rifle(world);
  EXPECT_TRUE(anim.play("idle"));
  world.step_frames(8, frame);
  EXPECT_TRUE(anim.play("Shoot"));
  EXPECT_FALSE(anim.is_playing("idle"));
  EXPECT_FLOAT_EQ(anim.normalized_time("idle"), 0) << "a stopped clip is rewound";
  world.step_frames(8, frame);
  EXPECT_TRUE(anim.play("Shoot"));
  // Eight frames are 0.125 s, a quarter of the 0.5 s clip; a restart would have read 0.
  EXPECT_FLOAT_EQ(anim.normalized_time(), 8 * frame / 0.5f) << "playing a playing clip keeps its time";

  vx::log_capture log;
  EXPECT_FALSE(anim.play("Bolt"));
  EXPECT_TRUE(log.contains("cannot play \"Bolt\": it has no clip of that name; add a clip named \"Bolt\""));
  // A failed play must leave the current clip both selected and running.
  EXPECT_EQ(anim.current_clip(), "Shoot");
  EXPECT_TRUE(anim.is_playing("Shoot"));

  anim.play("idle");
  anim.stop("idle");
  EXPECT_FALSE(anim.is_playing());
  anim.play("Reload");
  world.step(frame);
  // Without a name, stop ends whatever is playing and rewinds it as the named form does.
  anim.stop();
  EXPECT_FALSE(anim.is_playing("Reload"));
  EXPECT_FLOAT_EQ(anim.normalized_time("Reload"), 0);
}

TEST_F(animation_playback, cross_fade_makes_the_target_current_and_fades_the_others_out) {
  vx::animation& anim = rifle(world);
  anim.play("idle");
  world.step(frame);
  EXPECT_TRUE(anim.cross_fade("Reload", 0.25f));
  EXPECT_EQ(anim.current_clip(), "Reload");
  EXPECT_FLOAT_EQ(anim.last_fade_length(), 0.25f);
  EXPECT_TRUE(anim.is_playing("idle")) << "the outgoing clip plays on while it fades";

  // The 0.25 s fade lasts 16 frames, so 8 frames are half of it. The idle clip has run one frame
  // more, from the step before the fade.
  world.step_frames(8, frame);
  EXPECT_TRUE(anim.is_fading());
  EXPECT_FLOAT_EQ(anim.fade_progress(), 0.5f);
  EXPECT_FLOAT_EQ(anim.normalized_time("idle"), 9 * frame);

  world.step_frames(8, frame);
  EXPECT_FALSE(anim.is_fading());
  EXPECT_FALSE(anim.is_playing("idle"));
  EXPECT_TRUE(anim.is_playing("Reload"));
  // Reload is 1 s long and has advanced since the fade began, so 16 frames give 0.25.
  EXPECT_FLOAT_EQ(anim.normalized_time(), 16 * frame);

  vx::log_capture log;
  EXPECT_FALSE(anim.cross_fade("Bolt"));
  anim.cross_fade("Shoot");
  // 0.3 s is the fade length used when the call gives none.
  EXPECT_FLOAT_EQ(anim.last_fade_length(), 0.3f);
}

TEST_F(animation_time, a_clip_played_once_ends_after_length_over_speed_of_game_time) {
  struct once_case {
    float length, speed;
    bool from_update;
    int frames;  // length / speed at 64 frames a second
  };
  // The frame count is length / speed * 64: 1 s at speed 0.5 takes 2 s, or 128 frames.
  for (once_case c : {once_case{0.5f, 1, false, 32}, once_case{0.5f, 2, false, 16}, once_case{1, 0.5f, true, 128},
                      once_case{0.25f, 1, true, 16}}) {
    SCOPED_TRACE(testing::Message() << c.length << " s at speed " << c.speed << (c.from_update ? " from update" : ""));
    vx::game_object& gun = world.create_object("gun");
    auto& anim = gun.add_component<vx::animation>();
    anim.add_clip("Shoot", c.length);
    anim.set_speed("Shoot", c.speed);
    if (c.from_update) {
      gun.add_component<plays_in_update>().clip_name = "Shoot";
      // This step only runs the update that calls play. It adds no time to the clip, so the count
      // below is the same as for a clip started outside update.
      world.step(frame);
    } else {
      anim.play("Shoot");
    }
    world.step_frames(c.frames - 1, frame);
    EXPECT_TRUE(anim.is_playing("Shoot"));
    // One frame before the end even the shortest runs, of 16 frames, stand at 15/16, or 0.9375.
    EXPECT_GT(anim.normalized_time(), 0.9f);
    world.step(frame);
    EXPECT_FALSE(anim.is_playing("Shoot"));
    // A clip that ends by itself is rewound, just like a stopped one.
    EXPECT_FLOAT_EQ(anim.normalized_time(), 0);
  }
}

TEST_F(animation_time, other_wrap_modes_keep_playing_past_the_end) {
  struct wrap_case {
    vx::wrap_mode wrap;
    float phase;  // where the pose stands at normalized time 1.25
  };
  // At 1.25 a loop is 0.25 into its second pass, ping-pong is on its way back at 2 - 1.25 = 0.75,
  // and clamp_forever holds the end at 1.
  for (wrap_case c : {wrap_case{vx::wrap_mode::loop, 0.25f}, wrap_case{vx::wrap_mode::ping_pong, 0.75f},
                      wrap_case{vx::wrap_mode::clamp_forever, 1}}) {
    SCOPED_TRACE(vx::wrap_mode_name(c.wrap));
    auto& anim = world.create_object("flag").add_component<vx::animation>();
    anim.add_clip("wave", 1, c.wrap);
    anim.play("wave");
    world.step_frames(80, frame);
    EXPECT_TRUE(anim.is_playing("wave"));
    // Normalized time keeps counting past 1; only pose_phase folds it into the clip's range.
    EXPECT_FLOAT_EQ(anim.normalized_time(), 1.25f);
    EXPECT_FLOAT_EQ(anim.clips.front()->pose_phase(anim.normalized_time()), c.phase);
  }
}

TEST_F(animation_time, normalized_time_can_be_set_and_freezes_at_time_scale_zero) {
  vx::animation& anim = rifle(world);
  anim.play("Reload");
  EXPECT_TRUE(anim.set_normalized_time("Reload", 0.5f));
  world.set_time_scale(0);
  world.step_frames(10, frame);
  EXPECT_FLOAT_EQ(anim.normalized_time(), 0.5f);
  world.set_time_scale(1);
  // Sixteen frames add 0.25 to the 1 s clip, so 0.75 also shows that the ten frozen frames added
  // nothing.
  world.step_frames(16, frame);
  EXPECT_FLOAT_EQ(anim.normalized_time(), 0.75f);
}

TEST_F(animation_playback, plays_its_default_clip_at_start_when_asked_to) {
  for (bool automatic : {true, false}) {
    SCOPED_TRACE(automatic);
    auto& anim = world.create_object("camera").add_component<vx::animation>();
    auto clip = std::make_shared<vx::animation_clip>();
    clip->name = "cam_anim1";
    anim.clip = vx::asset_ref<vx::animation_clip>(clip);
    // Set before the first step, because that step is where the automatic start takes place.
    anim.play_automatically = automatic;
    world.step(frame);
    // The clip was given only through the clip field, not add_clip, yet it is found by its own
    // name.
    EXPECT_EQ(anim.is_playing("cam_anim1"), automatic);
    EXPECT_TRUE(anim.animate_when_off_screen);
  }
}

}  // namespace
