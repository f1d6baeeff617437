// The OpenAL output against OpenAL Soft's null driver: a real context that mixes into nothing, so the
// device state can be read back on machines without sound hardware.
#include "engine/audio/backend_openal/openal_backend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace {

// OpenAL Soft reads its driver list once, on first use, so it has to be set before any test opens a device.
const bool null_driver_chosen = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

// Both ends of the factory: a device that opens is OpenAL, none opening is silence said once.
TEST(AudioOutput, NeverNullAndWarnsAtMostOnce) {
  ASSERT_TRUE(null_driver_chosen);
  vx::log_capture log;
  auto first = vx::open_audio_output();
  auto second = vx::open_audio_output();
  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_LE(log.count(vx::log_level::warning), 1);
}

// With no usable driver the game must still get a backend; run in a fresh process so no driver is loaded yet.
TEST(AudioOutput, NoDeviceGivesSilenceAndOneWarning) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        vx::log_capture log;
        const bool got_both = vx::open_audio_output() != nullptr && vx::open_audio_output() != nullptr;
        const bool said_once =
            log.count(vx::log_level::warning) == 1 &&
            log.contains("no audio device could be opened; the game runs silent", vx::log_level::warning);
        std::fprintf(stderr, "%s\n", said_once ? "warned once" : "wrong warnings");
        std::exit(got_both && said_once ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "warned once");
}

/// Voice settings with the fields a case cares about; the rest as a fresh voice has them.
vx::voice_params settings(float gain, vx::vec3 position = {}, float spatial_blend = 0) {
  vx::voice_params params;
  params.gain = gain;
  params.position = position;
  params.spatial_blend = spatial_blend;
  return params;
}

class OpenalBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = vx::openal_backend::open();
    if (!backend_) GTEST_SKIP() << "OpenAL Soft's null driver did not open; nothing to drive";
  }

  /// Starts a looping tone so the voice keeps sounding however long the test takes.
  void start(vx::voice_id id, vx::voice_params params = {}) {
    params.loop = true;
    backend_->start_voice(id, tone_, params, 0);
  }

  std::shared_ptr<const vx::audio_clip> tone_ = vx::audio_clip::make_tone(0.5f);
  std::unique_ptr<vx::openal_backend> backend_;
};

TEST_F(OpenalBackend, VoiceLifecycleReachesTheDevice) {
  start(1, settings(0.8f));
  auto state = backend_->voice_state(1);
  ASSERT_TRUE(state);
  EXPECT_TRUE(state->playing);
  EXPECT_TRUE(state->looping);
  EXPECT_FLOAT_EQ(state->gain, 0.8f);

  backend_->set_gain(1, 0.25f);
  backend_->set_pitch(1, 1.5f);
  backend_->set_loop(1, false);
  state = backend_->voice_state(1);
  ASSERT_TRUE(state);
  EXPECT_FLOAT_EQ(state->gain, 0.25f);
  EXPECT_FLOAT_EQ(state->pitch, 1.5f);
  EXPECT_FALSE(state->looping);

  backend_->pause_voice(1);
  EXPECT_TRUE(backend_->voice_state(1)->paused);
  backend_->resume_voice(1);
  EXPECT_TRUE(backend_->voice_state(1)->playing);

  backend_->stop_voice(1);
  EXPECT_FALSE(backend_->voice_state(1));
  EXPECT_EQ(backend_->free_sources(), backend_->pool_size());
}

// An offset from the audio system (a sound resumed after a device switch) lands in the clip or ends it.
TEST_F(OpenalBackend, OffsetPastTheEndEndsAOneShotAndWrapsALoop) {
  vx::voice_params once;
  backend_->start_voice(1, tone_, once, tone_->length() + 0.1f);
  EXPECT_FALSE(backend_->voice_state(1));
  EXPECT_EQ(backend_->free_sources(), backend_->pool_size());

  vx::voice_params looping;
  looping.loop = true;
  backend_->start_voice(2, tone_, looping, tone_->length() + 0.1f);
  EXPECT_TRUE(backend_->voice_state(2)->playing);
}

// Values OpenAL would reject must be made acceptable rather than leave the old value in place.
TEST_F(OpenalBackend, PitchAndGainOutsideWhatOpenalTakesAreClamped) {
  start(1);
  backend_->set_pitch(1, -2.0f);
  EXPECT_FLOAT_EQ(backend_->voice_state(1)->pitch, 2.0f);
  backend_->set_pitch(1, 0.0f);
  EXPECT_GT(backend_->voice_state(1)->pitch, 0.0f);
  backend_->set_gain(1, -1.0f);
  EXPECT_FLOAT_EQ(backend_->voice_state(1)->gain, 0.0f);
}

// Where the device hears a voice for each spatial blend, with the listener away from the origin.
TEST_F(OpenalBackend, SpatialBlendPlacesTheSource) {
  struct placement {
    float blend;
    bool relative;
    vx::vec3 heard_at;
  };
  const vx::vec3 listener{2, 0, 2};
  const vx::vec3 sound{12, 4, -6};
  const placement table[] = {
      {0.0f, true, {0, 0, 0}},
      {0.5f, false, {7, 2, -2}},
      {1.0f, false, sound},
  };
  backend_->set_listener_pose(listener, vx::quat());
  vx::voice_id id = 0;
  for (const placement& p : table) {
    SCOPED_TRACE(p.blend);
    start(++id, settings(1, sound, p.blend));
    auto state = backend_->voice_state(id);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->listener_relative, p.relative);
    EXPECT_NEAR(state->position.x, p.heard_at.x, 1e-4f);
    EXPECT_NEAR(state->position.y, p.heard_at.y, 1e-4f);
    EXPECT_NEAR(state->position.z, p.heard_at.z, 1e-4f);
  }
  // A half-spatial voice follows the listener; moving it to the sound leaves nothing to pan.
  backend_->set_listener_pose(sound, vx::quat());
  EXPECT_NEAR(backend_->voice_state(2)->position.x, sound.x, 1e-4f);
}

TEST_F(OpenalBackend, FullPoolDropsNewVoicesUntilOneStops) {
  vx::log_capture log;
  const auto pool = static_cast<vx::voice_id>(backend_->pool_size());
  for (vx::voice_id id = 1; id <= pool + 2; ++id) start(id);
  EXPECT_EQ(backend_->free_sources(), 0u);
  EXPECT_FALSE(backend_->voice_state(pool + 1));
  EXPECT_EQ(log.count(vx::log_level::warning), 1);

  backend_->stop_voice(1);
  start(pool + 3);
  EXPECT_TRUE(backend_->voice_state(pool + 3)->playing);
}

TEST_F(OpenalBackend, BuffersAreSharedPerClipAndDroppedWithIt) {
  start(1);
  start(2);
  EXPECT_EQ(backend_->cached_clips(), 1u);
  {
    std::shared_ptr<const vx::audio_clip> other = vx::audio_clip::make_tone(0.2f, 880.0f);
    backend_->start_voice(3, other, {}, 0);
    EXPECT_EQ(backend_->cached_clips(), 2u);
    backend_->stop_voice(3);
  }
  start(4);
  EXPECT_EQ(backend_->cached_clips(), 1u);
}

TEST_F(OpenalBackend, ClipWithMoreThanTwoChannelsIsRefusedWithAWarning) {
  vx::log_capture log;
  auto surround = vx::audio_clip::from_samples(std::vector<int16_t>(600, 100), 3, 22050);
  backend_->start_voice(1, surround, {}, 0);
  backend_->start_voice(2, surround, {}, 0);
  EXPECT_FALSE(backend_->voice_state(1));
  EXPECT_EQ(backend_->free_sources(), backend_->pool_size());
  EXPECT_EQ(log.count(vx::log_level::warning), 1);
  EXPECT_TRUE(log.contains("3 channel(s)", vx::log_level::warning));
}

}  // namespace
