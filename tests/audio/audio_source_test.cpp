// Sources on the engine clock: when a sound ends, what keeps it going, what holds it, and what the
// backend is told.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "tests/audio/audio_fixture.h"

namespace vx_test {
namespace {

using vx::audio_call_kind;

// One way for a clip of 1 s to run out. The frame count is the length divided by frame × |pitch|:
// at pitch 2, 1 / (0.125 × 2) = 4.
struct ending_case {
  float pitch;
  float time_scale;
  int frames_to_end;
};

class audio_source_ending : public audio_fixture, public ::testing::WithParamInterface<ending_case> {};

// Play positions advance on real frame time × |pitch|; the time scale has no say.
TEST_P(audio_source_ending, stops_after_length_over_pitch_of_real_frame_time) {
  const ending_case c = GetParam();
  world.set_time_scale(c.time_scale);
  auto& s = speaker(1.0f);
  s.pitch = c.pitch;
  s.play();
  // Stops one frame short of the end, so the single step further down must be the one that
  // finishes the clip.
  world.step_frames(c.frames_to_end - 1, frame);
  EXPECT_TRUE(s.is_playing());
  EXPECT_FLOAT_EQ(s.time(), (c.frames_to_end - 1) * frame * std::abs(c.pitch));
  EXPECT_EQ(device->live().size(), 1u);
  world.step(frame);
  EXPECT_FALSE(s.is_playing());
  // A source that has run out goes back to the start instead of staying at its full length.
  EXPECT_EQ(s.time(), 0.0f);
  EXPECT_TRUE(device->live().empty());
}

// Pitch -2 takes as long as 2, since only the magnitude counts. The last two rows stop and slow
// down game time, and still need the same 8 frames as the first.
INSTANTIATE_TEST_SUITE_P(pitches_and_time_scales, audio_source_ending,
                         ::testing::Values(ending_case{1, 1, 8}, ending_case{2, 1, 4}, ending_case{0.5f, 1, 16},
                                           ending_case{-2, 1, 4}, ending_case{1, 0, 8}, ending_case{1, 0.25f, 8}));

TEST_F(audio_fixture, a_looping_source_never_stops_and_wraps_its_position) {
  auto& s = speaker(1.0f);
  s.loop = true;
  s.play();
  // 100 frames are 12.5 s, so the clip of 1 s has wrapped 12 times and stands at 0.5.
  world.step_frames(100, frame);
  EXPECT_TRUE(s.is_playing());
  EXPECT_FLOAT_EQ(s.time(), 0.5f);
  EXPECT_EQ(device->count(audio_call_kind::stop), 0u);
  EXPECT_TRUE(only_voice().params.loop);
}

TEST_F(audio_fixture, stop_ends_the_main_clip_and_every_one_shot) {
  auto& s = speaker(1.0f);
  s.play();
  s.play_one_shot(tone(2.0f));
  // After 0.25 s neither the clip of 1 s nor the one-shot of 2 s is over, so only stop can have
  // emptied the backend.
  world.step_frames(2, frame);
  s.stop();
  EXPECT_FALSE(s.is_playing());
  EXPECT_EQ(s.time(), 0.0f);
  EXPECT_TRUE(device->live().empty());
}

// A muted source keeps its voice and its clock. The muted frame counts towards the length: 1 + 1 +
// 6 frames make up the 1 s after which the clip ends.
TEST_F(audio_fixture, mute_silences_without_stopping) {
  auto& s = speaker(1.0f);
  s.volume = 0.5f;
  s.play();
  s.mute = true;
  world.step(frame);
  EXPECT_TRUE(s.is_playing());
  EXPECT_EQ(only_voice().params.gain, 0.0f);
  s.mute = false;
  world.step(frame);
  EXPECT_EQ(only_voice().params.gain, 0.5f);
  world.step_frames(6, frame);
  EXPECT_FALSE(s.is_playing());
}

TEST_F(audio_fixture, one_shots_overlap_and_leave_the_clip_alone) {
  auto& s = speaker(1.0f);
  const vx::audio_clip* main_clip = s.clip.get();
  s.volume = 0.8f;
  s.play();
  auto shot = tone(2.0f);
  s.play_one_shot(shot, 0.5f);
  s.play_one_shot(shot, 0.5f);
  EXPECT_EQ(s.clip.get(), main_clip);
  ASSERT_EQ(device->live().size(), 3u);
  EXPECT_EQ(device->count(audio_call_kind::stop), 0u);
  // A one-shot's gain is the source's volume times its own scale, 0.8 × 0.5 = 0.4, while the main
  // clip plays at the plain volume.
  for (const auto& [id, v] : device->live()) EXPECT_FLOAT_EQ(v.params.gain, v.clip == main_clip ? 0.8f : 0.4f);

  world.step_frames(8, frame);  // the main clip is over; the one-shots still count as playing
  EXPECT_EQ(device->live().size(), 2u);
  EXPECT_TRUE(s.is_playing());
  EXPECT_EQ(s.time(), 0.0f);
  // 16 frames in all, the full 2 s of the one-shots.
  world.step_frames(8, frame);
  EXPECT_FALSE(s.is_playing());
}

TEST_F(audio_fixture, play_restarts_the_main_clip) {
  auto& s = speaker(1.0f);
  s.play();
  world.step_frames(6, frame);
  s.play();
  EXPECT_EQ(s.time(), 0.0f);
  // The second play replaces the first voice instead of adding another.
  EXPECT_EQ(device->live().size(), 1u);
  // 13 frames since the first play. Without the restart the clip would have ended after 8; counted
  // from the restart, one frame is still left.
  world.step_frames(7, frame);
  EXPECT_TRUE(s.is_playing());
}

TEST_F(audio_fixture, the_listener_pause_holds_sources_that_do_not_ignore_it) {
  auto& held = speaker(1.0f, "held");
  auto& menu = speaker(1.0f, "menu");
  menu.ignore_listener_pause = true;
  held.play();
  menu.play();
  world.step(frame);
  vx::audio_listener::set_pause(true);
  world.step_frames(100, frame);
  // A source held by the listener still counts as playing, unlike one stopped by its own pause.
  // Its position stays at the one frame played before, while the menu source runs to its end.
  EXPECT_TRUE(held.is_playing());
  EXPECT_FLOAT_EQ(held.time(), frame);
  EXPECT_FALSE(menu.is_playing());
  EXPECT_TRUE(only_voice().paused);

  vx::audio_listener::set_pause(false);
  // Checked without a step in between: lifting the pause reaches the backend at once.
  EXPECT_FALSE(only_voice().paused);
  // With the frame played before the pause this makes 7 of 8, so the next step ends the clip.
  world.step_frames(6, frame);
  EXPECT_TRUE(held.is_playing());
  world.step(frame);
  EXPECT_FALSE(held.is_playing());
}

TEST_F(audio_fixture, pause_holds_the_position_until_unpause) {
  auto& s = speaker(1.0f);
  s.play();
  world.step_frames(2, frame);
  s.pause();
  world.step_frames(20, frame);
  EXPECT_FALSE(s.is_playing());
  EXPECT_FLOAT_EQ(s.time(), 2 * frame);
  EXPECT_TRUE(only_voice().paused);
  s.unpause();
  EXPECT_TRUE(s.is_playing());
  EXPECT_FALSE(only_voice().paused);
  // The 20 paused frames do not count: 2 before and 6 after make up the clip's 8.
  world.step_frames(6, frame);
  EXPECT_FALSE(s.is_playing());
}

TEST_F(audio_fixture, play_delayed_waits_real_time_then_plays_the_whole_clip) {
  // With game time standing still, only real time can bring the delay to an end.
  world.set_time_scale(0);
  auto& s = speaker(1.0f);
  s.play_delayed(0.25f);
  world.step(frame);
  // The source counts as playing while it waits, although the backend has no voice yet.
  EXPECT_TRUE(s.is_playing());
  EXPECT_TRUE(device->live().empty());
  // The second frame completes the 0.25 s and starts the voice at position 0. That frame does not
  // advance the clip, so a full 8 frames follow before it ends.
  world.step(frame);
  EXPECT_EQ(device->live().size(), 1u);
  world.step_frames(7, frame);
  EXPECT_TRUE(s.is_playing());
  world.step(frame);
  EXPECT_FALSE(s.is_playing());
}

TEST_F(audio_fixture, play_on_awake_plays_when_the_source_is_enabled) {
  struct awake_case {
    bool play_on_awake;
    bool has_clip;
    bool plays;
  };
  for (awake_case c : {awake_case{true, true, true}, awake_case{false, true, false}, awake_case{true, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "play_on_awake " << c.play_on_awake << ", clip " << c.has_clip);
    vx::game_object& o = world.create_object("music");
    vx::audio_source* s = nullptr;
    {
      // The scope holds back the awakening, so the fields can be set before the source is enabled.
      // Only awaken_tree, called after the scope has closed, lets play_on_awake act.
      vx::runtime::build_scope building(world);
      s = &o.add_component<vx::audio_source>();
      s->play_on_awake = c.play_on_awake;
      if (c.has_clip) s->clip = tone(1.0f);
    }
    world.awaken_tree(o);
    EXPECT_EQ(s->is_playing(), c.plays);
    // Takes the source away with its object, so the next row starts without a sound left over.
    world.destroy(o);
  }
}

// play_on_awake is left at its default here. The source did not start by itself when it was
// created because speaker assigns the clip only afterwards; on reactivation the clip is there, and
// it plays from the beginning.
TEST_F(audio_fixture, deactivating_stops_and_reactivating_plays_on_awake_again) {
  auto& s = speaker(1.0f);
  s.play();
  world.step_frames(3, frame);
  s.object().set_active(false);
  EXPECT_FALSE(s.is_playing());
  EXPECT_TRUE(device->live().empty());
  s.object().set_active(true);
  EXPECT_TRUE(s.is_playing());
  EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(audio_fixture, playing_a_disabled_source_is_reported) {
  auto& s = speaker(1.0f);
  s.set_enabled(false);
  vx::log_capture log;
  s.play();
  s.play_one_shot(tone(1.0f));
  EXPECT_FALSE(s.is_playing());
  EXPECT_TRUE(log.contains("disabled", vx::log_level::warning));
}

TEST_F(audio_fixture, the_backend_follows_fields_positions_and_the_listener) {
  vx::game_object& camera = world.create_object("camera");
  camera.add_component<vx::audio_listener>();
  camera.transform().set_position({0, 2, 0});
  auto& s = speaker(4.0f);
  s.spatial_blend = 1;
  s.play();
  // These fields change after play, so the voice has to pick them up during the next step rather
  // than only when it starts.
  s.pitch = 1.5f;
  s.loop = true;
  s.transform().set_position({3, 0, 0});
  vx::audio_listener::set_volume(0.25f);
  world.step(frame);
  const vx::recorded_voice v = only_voice();
  EXPECT_EQ(v.params.pitch, 1.5f);
  EXPECT_TRUE(v.params.loop);
  EXPECT_EQ(v.params.position, (vx::vec3{3, 0, 0}));
  EXPECT_EQ(v.params.spatial_blend, 1.0f);
  EXPECT_EQ(device->listener_position(), (vx::vec3{0, 2, 0}));
  EXPECT_EQ(device->listener_gain(), 0.25f);
}

TEST_F(audio_fixture, a_new_backend_takes_over_sounds_where_they_are) {
  auto& s = speaker(1.0f);
  s.play();
  world.step_frames(3, frame);
  auto replacement = std::make_unique<vx::recording_backend>();
  // The reference is taken before the pointer is moved away. The backend object itself stays where
  // it is, now owned by the audio system, so the reference remains usable.
  vx::recording_backend& next = *replacement;
  world.service<vx::audio_system>().set_backend(std::move(replacement));
  ASSERT_EQ(next.calls().size(), 1u);
  EXPECT_EQ(next.calls()[0].kind, audio_call_kind::start);
  // The start call carries the position to begin at: 3 frames are 0.375 s, so the sound carries on
  // instead of starting over.
  EXPECT_FLOAT_EQ(next.calls()[0].value, 3 * frame);
  EXPECT_EQ(next.live().size(), 1u);
}

}  // namespace
}  // namespace vx_test
