// Fire-and-forget sounds: a positioned temporary object that goes away when its sound ends.
#include <gtest/gtest.h>

#include "engine/audio/play_at_point.h"
#include "tests/audio/audio_fixture.h"

namespace vx_test {
namespace {

TEST_F(audio_fixture, play_clip_at_point_removes_its_object_when_the_sound_ends) {
  world.set_time_scale(0);  // sound runs on real time, so the clean-up must not wait for game time
  const size_t before = world.object_count();
  vx::ref<vx::audio_source> s = vx::audio::play_clip_at_point(tone(0.5f), {4, 0, 2}, 0.5f);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->transform().position(), (vx::vec3{4, 0, 2}));
  const vx::recorded_voice v = only_voice();
  EXPECT_EQ(v.params.spatial_blend, 1.0f);
  EXPECT_EQ(v.params.gain, 0.5f);
  world.step_frames(3, frame);
  EXPECT_TRUE(s);
  world.step(frame);
  EXPECT_FALSE(s);
  EXPECT_EQ(world.object_count(), before);
  EXPECT_TRUE(device->live().empty());
}

TEST_F(audio_fixture, play_clip_at_point_without_a_clip_creates_nothing) {
  const size_t before = world.object_count();
  vx::log_capture log;
  EXPECT_FALSE(vx::audio::play_clip_at_point({}, {}, 1));
  EXPECT_EQ(world.object_count(), before);
  EXPECT_TRUE(log.contains("no clip", vx::log_level::warning));
}

}  // namespace
}  // namespace vx_test
