// The camera's effect players, the mission music and the one-off jingle player.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/mission/GameManager1.h"
#include "game/mission/PlayFX.h"
#include "game/mission/ingame_music.h"
#include "game/mission/play_fx.h"
#include "game/mission/play_sound.h"
#include "game/profile/vocabulary.h"
#include "tests/sound/sound_fixture.h"

namespace sound_test {
namespace {

// One row per message: what to send, which PlayFX clip it should start and at what gain. The clip
// is named by a pointer to member, so a single test body can look it up in the component it has
// just built.
struct effect_case {
  const char* name;
  const char* message;
  clip game::PlayFX::*field;
  float volume;
};

// WithParamInterface is mixed in because the sound_world fixture is also used by plain TEST_F
// tests, and TEST_P needs GetParam() on top of it.
class playfx_effect : public sound_world, public ::testing::WithParamInterface<effect_case> {};

TEST_P(playfx_effect, plays_its_clip_once_at_its_volume) {
  const effect_case& c = GetParam();
  vx::audio_source& source = add_source("camera");
  auto& fx = source.object().add_component<game::PlayFX>();
  // All seven slots are filled, so a message that starts the wrong clip, or a second one beside
  // the right one, shows up in start_count().
  for (auto* single : {&fx.click, &fx.play_sound, &fx.air_strike_sound, &fx.request_air_strike, &fx.open_fire,
                       &fx.mission_accomplish, &fx.under_heavy_fire})
    *single = tone(1);
  send(source.object(), c.message);
  const clip& expected = fx.*c.field;
  EXPECT_EQ(start_count(), 1u);
  EXPECT_EQ(starts_of(expected), 1u);
  EXPECT_FLOAT_EQ(gain_of(expected), c.volume);
}

// The two button sounds are expected at 0.3 and the other five cues at full gain. The first string
// labels the case and the second is the message actually sent; they differ in most rows.
INSTANTIATE_TEST_SUITE_P(
    messages, playfx_effect,
    ::testing::Values(
        effect_case{"Click", "Click", &game::PlayFX::click, 0.3f},
        effect_case{"play_btn_pressed", "play_btn_pressed", &game::PlayFX::play_sound, 0.3f},
        effect_case{"request_air_strike", "play_request_air_strike", &game::PlayFX::request_air_strike, 1},
        effect_case{"air_strike_sound", "play_air_strike_sound", &game::PlayFX::air_strike_sound, 1},
        effect_case{"open_fire", "play_open_fire_sound", &game::PlayFX::open_fire, 1},
        effect_case{"mission_accomplish", "play_mission_accomplish_sound", &game::PlayFX::mission_accomplish, 1},
        effect_case{"under_heavy_fire", "play_under_heavy_fire", &game::PlayFX::under_heavy_fire, 1}),
    case_name());

TEST_F(sound_world, the_player_killed_sound_is_drawn_from_its_pool_at_full_volume) {
  vx::audio_source& source = add_source("camera");
  auto& fx = source.object().add_component<game::PlayFX>();
  fx.player_killed = {tone(0.25f), tone(0.25f)};
  // With an even pick between two clips, the chance that one of them never comes up in forty draws
  // is 2 × 0.5^40, about two in a trillion.
  for (int i = 0; i < 40; ++i) send(source.object(), game::msg::play_player_killed_sound);
  EXPECT_GT(starts_of(fx.player_killed[0]), 0u);
  EXPECT_GT(starts_of(fx.player_killed[1]), 0u);
  EXPECT_EQ(start_count(), 40u);
  send(source.object(), game::msg::play_player_killed_sound);
  // Which pool clip was drawn is not known, so the gain is read from the live entry with the
  // highest key, taken to be the voice just started.
  EXPECT_FLOAT_EQ(device->live().rbegin()->second.params.gain, 1);
}

// Menu buttons send "Click" and HUD buttons "play_click_sound"; the HUD player answers both at full volume.
TEST_F(sound_world, play_fx_clicks_for_both_messages_whatever_the_sound_flag) {
  vx::audio_source& source = add_source("camera");
  auto& click = source.object().add_component<game::play_fx>();
  click.click_sound = tone(0.25f);
  game::GameManager1::isSoundMute = true;
  send(source.object(), game::msg::play_click_sound);
  send(source.object(), game::msg::Click);
  EXPECT_EQ(starts_of(click.click_sound), 2u);
  EXPECT_FLOAT_EQ(gain_of(click.click_sound), 1);
}

class music : public sound_world {
 protected:
  // The clip and loop flag are set before the component is added, and the step then starts the
  // track, so each music test begins with the calm track already started once.
  music() : source(add_source("music")) {
    source.clip = calm;
    source.loop = true;
    player = &source.object().add_component<game::ingame_music>();
    player->clip1 = action;
    world.step(frame);
  }

  clip calm = tone(12);
  clip action = tone(10);
  vx::audio_source& source;
  game::ingame_music* player = nullptr;
};

TEST_F(music, the_calm_track_plays_from_the_start_and_loops) {
  EXPECT_EQ(starts_of(calm), 1u);
  // Fifteen seconds outlasts the 12-second calm clip, so a source that is still playing must have
  // wrapped round.
  run_for(15);
  EXPECT_TRUE(source.is_playing());
  EXPECT_EQ(starts_of(action), 0u);
}

TEST_F(music, change_music_switches_to_the_action_track_and_each_one_restarts_it) {
  run_for(2);
  send(source.object(), game::msg::change_music, 2);
  EXPECT_EQ(source.clip, action);
  EXPECT_EQ(starts_of(action), 1u);
  EXPECT_EQ(device->live().size(), 1u) << "the calm track stopped";
  run_for(3);
  // Position counts from the switch: 3, not the 5 it would be if the calm track's first two
  // seconds carried over.
  EXPECT_FLOAT_EQ(source.time(), 3);
  send(source.object(), game::msg::change_music, 2);
  // The same message sent while the action track is already playing counts as a new start and puts
  // the position back to 0.
  EXPECT_EQ(starts_of(action), 2u);
  EXPECT_FLOAT_EQ(source.time(), 0);
  run_for(12);
  EXPECT_TRUE(source.is_playing()) << "the action track loops like the calm one";
}

TEST_F(sound_world, play_sound_plays_its_source_and_switches_the_music_off) {
  vx::audio_source& tune = add_source("music");
  tune.clip = tone(10);
  vx::audio_source& jingle = add_source("jingle");
  jingle.clip = tone(2);
  // The object is inactive while play_sound is added and given its music object, so the first step
  // leaves the music on. Activating it is what starts the jingle and switches the music off.
  jingle.object().set_active(false);
  jingle.object().add_component<game::play_sound>().ingamemusic = &tune.object();
  world.step(frame);
  EXPECT_TRUE(tune.object().active_self());
  jingle.object().set_active(true);
  world.step(frame);
  EXPECT_EQ(starts_of(jingle.clip), 1u);
  EXPECT_FALSE(tune.object().active_self());
}

TEST_F(sound_world, play_sound_without_a_music_object_just_plays) {
  vx::audio_source& jingle = add_source("jingle");
  jingle.clip = tone(2);
  jingle.object().add_component<game::play_sound>();
  world.step(frame);
  EXPECT_EQ(starts_of(jingle.clip), 1u);
  // The music object is left unset here, and doing without it must not be logged as an error.
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

}  // namespace
}  // namespace sound_test
