// The voice player's one-slot queue: when a queued cue waits and for how long, what plays over it, and
// how direct cues and the golden-shot cue share the one channel.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/mission/GameManager1.h"
#include "tests/sound/sound_fixture.h"

namespace sound_test {
namespace {

const vx::name open_fire{"play_open_fire"};
const vx::name shoot_for_head{"play_shoot_for_head"};
const vx::name try_again{"play_try_again"};
const vx::name head_shot{"play_head_shot"};
const vx::name golden_shot{"play_golden_shot"};

class voice_queue : public sound_world {
 protected:
  // The base class is built first, so add_voice can already use the world. The clip members get
  // their tones before this body runs, which is why they are assigned here.
  voice_queue() : voice(add_voice()) {
    voice.open_fire = first;
    voice.shoot_for_head = second;
    voice.try_again = third;
    voice.head_shot = direct_cue;
    voice.golden_bullet = {golden};
  }

  game::interactive_sound_player& voice;
  clip first = tone(3);
  clip second = tone(1);
  clip third = tone(0.5f);
  clip direct_cue = tone(2);
  clip golden = tone(1);
};

struct arrival_case {
  const char* name;
  /// Seconds after the 3 s cue started that the second one arrives.
  float arrives_after;
};

class voice_queue_arrival : public voice_queue, public ::testing::WithParamInterface<arrival_case> {};

// The wait is the whole length of the cue current when the second arrived, not what it had left.
TEST_P(voice_queue_arrival, a_cue_arriving_while_one_is_spoken_starts_the_full_length_later) {
  send(voice.object(), open_fire);
  run_for(GetParam().arrives_after);
  // Read before the send, because the wait counts from the arrival. For after_1s that gives 1 + 3
  // = 4, a second after the first cue has ended.
  const float arrived = world.time();
  send(voice.object(), shoot_for_head);
  EXPECT_TRUE(voice.is_queued);
  EXPECT_EQ(starts_of(second), 0u);
  EXPECT_FLOAT_EQ(run_until_started(second), arrived + 3);
  EXPECT_FALSE(voice.is_queued);
  EXPECT_EQ(voice.current_clip, second);
  EXPECT_FLOAT_EQ(gain_of(second), voice.generic_vol);
}

// 2.875 is one 0.125 s frame short of the 3 s cue's end, the last step at which the channel is
// still busy; the second cue then starts at 5.875.
INSTANTIATE_TEST_SUITE_P(arrivals, voice_queue_arrival,
                         ::testing::Values(arrival_case{"at_once", 0}, arrival_case{"after_1s", 1},
                                           arrival_case{"just_before_the_end", 2.875f}),
                         case_name());

TEST_F(voice_queue, a_third_cue_while_the_slot_is_taken_plays_at_once_and_the_waiting_one_still_follows) {
  send(voice.object(), open_fire);
  run_for(1);
  send(voice.object(), shoot_for_head);
  run_for(1);
  send(voice.object(), try_again);
  EXPECT_EQ(starts_of(third), 1u);
  // gain_of gives -1 for a clip no live voice plays, so this equality also shows that the first
  // cue is still sounding.
  EXPECT_FLOAT_EQ(gain_of(first), voice.generic_vol) << "the first cue goes on under the third";
  EXPECT_EQ(voice.current_clip, third);
  EXPECT_TRUE(voice.is_queued);
  // The wait was fixed when the second cue arrived, 1 + 3 = 4. The third becoming current at 2,
  // with its 0.5 s length, does not shorten it.
  EXPECT_FLOAT_EQ(run_until_started(second), 4);
  EXPECT_EQ(voice.current_clip, second);
}

TEST_F(voice_queue, a_cue_on_an_idle_channel_plays_at_once) {
  send(voice.object(), open_fire);
  // Half a second past the 3 s cue's end, so nothing is sounding when the next one arrives.
  run_for(3.5f);
  send(voice.object(), shoot_for_head);
  EXPECT_EQ(starts_of(second), 1u);
  EXPECT_FALSE(voice.is_queued);
}

TEST_F(voice_queue, a_direct_cue_plays_over_a_queued_one_and_leaves_the_queue_alone) {
  send(voice.object(), open_fire);
  run_for(1);
  send(voice.object(), shoot_for_head);
  send(voice.object(), head_shot);
  EXPECT_EQ(starts_of(direct_cue), 1u);
  EXPECT_FLOAT_EQ(gain_of(direct_cue), 1);
  EXPECT_EQ(voice.current_clip, first);
  // Still 1 + 3: the 2 s direct cue neither restarts the wait nor lends it its own length.
  EXPECT_FLOAT_EQ(run_until_started(second), 4);
}

// A direct cue keeps the channel busy without becoming current, so the wait is the old current cue's length.
TEST_F(voice_queue, while_a_direct_cue_sounds_a_queued_cue_waits_the_length_of_the_last_queued_cue) {
  // The short clip makes the two lengths tell apart. It ends at 0.5, the direct cue sounds from 1
  // to 3, and the second arrives at 1.5 and waits 0.5, so it starts at 2 while the direct cue is
  // still playing.
  voice.open_fire = third;
  send(voice.object(), open_fire);
  run_for(1);
  send(voice.object(), head_shot);
  run_for(0.5f);
  send(voice.object(), shoot_for_head);
  EXPECT_TRUE(voice.is_queued);
  EXPECT_FLOAT_EQ(run_until_started(second), 2);
}

TEST_F(voice_queue, with_nothing_queued_yet_a_cue_plays_at_once_even_over_a_direct_cue) {
  send(voice.object(), head_shot);
  // The channel is busy, but the direct cue has left no current clip whose length could be waited
  // for.
  send(voice.object(), shoot_for_head);
  EXPECT_EQ(starts_of(second), 1u);
  EXPECT_FALSE(voice.is_queued);
}

TEST_F(voice_queue, the_golden_shot_cue_is_dropped_while_the_channel_speaks) {
  send(voice.object(), head_shot);
  send(voice.object(), golden_shot);
  EXPECT_EQ(starts_of(golden), 0u);
  // Lets the 2 s direct cue finish. The single start counted below also shows that the dropped
  // request was not kept for later.
  run_for(2);
  send(voice.object(), golden_shot);
  EXPECT_EQ(starts_of(golden), 1u);
  EXPECT_FLOAT_EQ(gain_of(golden), voice.generic_vol);
}

TEST_F(voice_queue, the_wait_runs_on_game_time_and_holds_during_a_pause) {
  send(voice.object(), open_fire);
  send(voice.object(), shoot_for_head);
  run_for(1);
  world.set_time_scale(0);
  // These frames are stepped but add no game time. One second of the 3 s wait has passed, so two
  // more after the pause bring the start to 3.
  run_for(5);
  EXPECT_EQ(starts_of(second), 0u);
  world.set_time_scale(1);
  EXPECT_FLOAT_EQ(run_until_started(second), 3);
}

TEST_F(voice_queue, a_cue_whose_wait_ends_after_sound_was_muted_stays_silent) {
  send(voice.object(), open_fire);
  send(voice.object(), shoot_for_head);
  // Set only after the cue is in the slot, so muting is tested at the end of the wait and not at
  // arrival.
  game::GameManager1::isSoundMute = true;
  // The wait would end at 3, well within the 5 s limit, so -1 means the cue was silenced and not
  // merely late. The slot must be free again all the same.
  EXPECT_EQ(run_until_started(second, 5), -1);
  EXPECT_FALSE(voice.is_queued);
}

}  // namespace
}  // namespace sound_test
