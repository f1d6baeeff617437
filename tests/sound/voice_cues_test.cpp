// The voice player's cues apart from the queue: how it makes itself findable, which clip each kind of
// cue draws and at what volume, and what it reports when content is missing.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/game_object.h"
#include "game/profile/vocabulary.h"
#include "tests/sound/sound_fixture.h"

namespace sound_test {
namespace {

TEST_F(sound_world, the_voice_player_tags_its_own_object_and_takes_its_source) {
  game::interactive_sound_player& voice = add_voice();
  EXPECT_EQ(world.find_with_tag(game::tags::interactive_sound), &voice.object());
  EXPECT_EQ(voice.audio_player.get(), voice.object().get_component<vx::audio_source>());
}

TEST_F(sound_world, every_clip_of_a_pool_is_drawn_and_nothing_outside_it) {
  game::interactive_sound_player& voice = add_voice();
  voice.kill_them_all = {tone(0.25f), tone(0.25f), tone(0.25f)};
  for (int i = 0; i < 60; ++i) send(voice.object(), game::msg::play_kill_them_all);
  for (const clip& c : voice.kill_them_all) EXPECT_GT(starts_of(c), 0u);
  EXPECT_EQ(start_count(), 60u);
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

TEST_F(sound_world, an_empty_pool_or_clip_plays_nothing_and_names_what_is_missing) {
  game::interactive_sound_player& voice = add_voice();
  send(voice.object(), game::msg::play_wave_sound);
  send(voice.object(), game::msg::play_head_shot);
  EXPECT_EQ(start_count(), 0u);
  EXPECT_TRUE(logs.contains("wave_sounds has no clip"));
  EXPECT_TRUE(logs.contains("head_shot has no clip"));
  EXPECT_FALSE(voice.is_queued);
}

struct mans_left_case {
  const char* name;
  int no;
  /// Index into the clips of the test's list that should play, or -1 for the error line.
  int plays;
};

class mans_left_cue : public sound_world, public ::testing::WithParamInterface<mans_left_case> {};

TEST_P(mans_left_cue, plays_a_set_entry_and_reports_any_other_index) {
  game::interactive_sound_player& voice = add_voice();
  voice.mans_left = {clip{}, tone(1), tone(1)};
  send(voice.object(), "play_mans_left", GetParam().no);
  if (GetParam().plays < 0) {
    EXPECT_EQ(start_count(), 0u);
    EXPECT_TRUE(logs.contains("check mans left array! there is a problem"));
  } else {
    const clip& expected = voice.mans_left[static_cast<size_t>(GetParam().plays)];
    EXPECT_EQ(starts_of(expected), 1u);
    EXPECT_FLOAT_EQ(gain_of(expected), voice.generic_vol);
    EXPECT_EQ(logs.count(vx::log_level::error), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(indices, mans_left_cue,
                         ::testing::Values(mans_left_case{"first_set_entry", 1, 1}, mans_left_case{"last_entry", 2, 2},
                                           mans_left_case{"empty_entry", 0, -1}, mans_left_case{"past_the_end", 3, -1},
                                           mans_left_case{"negative", -1, -1}),
                         case_name());

// Both combined cues put one line in the slot and say a second one at full volume straight away.
TEST_F(sound_world, the_combined_cues_queue_one_line_and_say_another_at_once) {
  game::interactive_sound_player& voice = add_voice();
  voice.open_fire = tone(2);
  voice.you_not_forjob = tone(1);
  voice.under_heavy_fire = tone(1);
  send(voice.object(), "play_open_fire");
  send(voice.object(), "play_under_heavyfire");
  EXPECT_EQ(starts_of(voice.under_heavy_fire), 1u);
  EXPECT_FLOAT_EQ(gain_of(voice.under_heavy_fire), 1);
  EXPECT_EQ(voice.queued_clip, voice.you_not_forjob);
  EXPECT_FLOAT_EQ(run_until_started(voice.you_not_forjob), 2);
}

}  // namespace
}  // namespace sound_test
