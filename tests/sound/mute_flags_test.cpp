// The two mute flags: how they come from the profile, how AudioPause1 holds a source to them, and that
// with sound muted no voice cue or effect plays while music goes on.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/AudioPause1.h"
#include "game/mission/GameManager1.h"
#include "game/mission/PlayFX.h"
#include "game/mission/ingame_music.h"
#include "game/mission/play_fx.h"
#include "game/profile/vocabulary.h"
#include "tests/sound/sound_fixture.h"

namespace sound_test {
namespace {

using game::GameManager1;

// An empty optional leaves the key unwritten, which tests the component's own default rather than
// a stored "no".
void set_profile(std::string_view key, const std::optional<std::string>& value) {
  if (value) vx::player_prefs::current().set_string(key, *value);
}

// The two strings are stored profile values and the two bools the flags expected from them. The
// sense is reversed from what the keys suggest: "yes" under Music or Sound means muted.
struct profile_case {
  const char* name;
  std::optional<std::string> music;
  std::optional<std::string> sound;
  bool music_muted;
  bool sound_muted;
};

class mute_flags_from_profile : public sound_world, public ::testing::WithParamInterface<profile_case> {};

// The flags start set, so a component that only ever sets them would be caught.
TEST_P(mute_flags_from_profile, GameManager1_sets_both_flags_when_created) {
  const profile_case& c = GetParam();
  set_profile(game::keys::Music, c.music);
  set_profile(game::keys::Sound, c.sound);
  GameManager1::isMusicMute = GameManager1::isSoundMute = true;
  world.create_object("settings").add_component<GameManager1>();
  // The flags are checked without stepping the world, so they must be set while the component is
  // being added, not on its first frame.
  EXPECT_EQ(GameManager1::isMusicMute, c.music_muted);
  EXPECT_EQ(GameManager1::isSoundMute, c.sound_muted);
}

// Only the exact lower-case "yes" mutes. An absent key, "YES" and "off" all leave the flag false.
INSTANTIATE_TEST_SUITE_P(profiles, mute_flags_from_profile,
                         ::testing::Values(profile_case{"absent_keys_read_no", std::nullopt, std::nullopt, false,
                                                        false},
                                           profile_case{"music_yes", "yes", "no", true, false},
                                           profile_case{"sound_yes", "no", "yes", false, true},
                                           profile_case{"both_yes", "yes", "yes", true, true},
                                           profile_case{"anything_but_yes_is_on", "YES", "off", false, false}),
                         case_name());

// is_music picks which of the two flags the source should follow, and source_muted is the state
// expected after one frame.
struct follow_case {
  const char* name;
  bool is_music;
  bool music_muted;
  bool sound_muted;
  bool source_muted;
};

class audio_pause_follows : public sound_world, public ::testing::WithParamInterface<follow_case> {};

TEST_P(audio_pause_follows, the_flag_of_its_kind_every_frame) {
  const follow_case& c = GetParam();
  vx::audio_source& source = add_source("speaker");
  auto& pause = source.object().add_component<game::AudioPause1>();
  pause.isMusic = c.is_music;
  // The flags are set only after the component exists, because adding AudioPause1 rereads the
  // sound flag from the profile and would overwrite a value set earlier.
  world.step(frame);
  GameManager1::isMusicMute = c.music_muted;
  GameManager1::isSoundMute = c.sound_muted;
  world.step(frame);
  EXPECT_EQ(source.mute, c.source_muted);
  // Clearing both flags shows that the mute is lifted again; a component that only ever muted
  // would fail the rows whose source was muted.
  GameManager1::isMusicMute = GameManager1::isSoundMute = false;
  world.step(frame);
  EXPECT_FALSE(source.mute);
}

// The two flags differ in every row, so a component that followed the wrong one would give the
// opposite result each time.
INSTANTIATE_TEST_SUITE_P(kinds, audio_pause_follows,
                         ::testing::Values(follow_case{"music_by_music_flag", true, true, false, true},
                                           follow_case{"music_ignores_sound_flag", true, false, true, false},
                                           follow_case{"effects_by_sound_flag", false, false, true, true},
                                           follow_case{"effects_ignore_music_flag", false, true, false, false}),
                         case_name());

// Created in a scene, it reads "Sound" afresh, so a flag left from an earlier scene does not stick.
TEST_F(sound_world, AudioPause1_refreshes_the_sound_flag_from_the_profile_when_created) {
  GameManager1::isSoundMute = true;
  GameManager1::isMusicMute = true;
  vx::audio_source& source = add_source("speaker");
  source.object().add_component<game::AudioPause1>();
  // There is no step between adding the component and this check, so the refresh happens on
  // creation.
  EXPECT_FALSE(GameManager1::isSoundMute);
  EXPECT_TRUE(GameManager1::isMusicMute) << "the music flag is GameManager1's alone";
  EXPECT_FALSE(source.mute);

  // A second component created after the profile changes must raise the flag again, so the refresh
  // works in both directions.
  vx::player_prefs::current().set_string(game::keys::Sound, game::keys::yes);
  add_source("second").object().add_component<game::AudioPause1>();
  EXPECT_TRUE(GameManager1::isSoundMute);
}

// A full set of players, every clip a tone: the voice, the camera's effects and the music.
class muted_scene : public sound_world {
 protected:
  // Tests call this themselves rather than getting it from a constructor, because GameManager1
  // reads the profile as it is added: a preference has to be written before build() to count. The
  // closing step starts the music, so start_count() is already above zero afterwards.
  void build() {
    world.create_object("settings").add_component<GameManager1>();
    voice = &add_voice();
    voice->object().add_component<game::AudioPause1>();
    // Every pool and single clip is filled, so a cue that stays silent does so because of the flag
    // and not for want of a clip.
    for (auto* pool : {&voice->kill_them_all, &voice->wave_sounds, &voice->mission_accom, &voice->generic_mission_fail,
                       &voice->you_are_spotted, &voice->dont_waste_bullet, &voice->golden_bullet, &voice->mans_left})
      *pool = {tone(1)};
    for (auto* single : {&voice->head_shot, &voice->looser, &voice->open_fire, &voice->random_military_sound,
                         &voice->request_air_support, &voice->shoot_for_head, &voice->try_again, &voice->try_some_time,
                         &voice->under_heavy_fire, &voice->you_are_notgood, &voice->you_not_forjob,
                         &voice->spotted_sound, &voice->fire_sound, &voice->barrel_blast})
      *single = tone(1);

    // PlayFX and play_fx share this one object, so a "Click" reaches both. With sound off the
    // first stays silent while the second still starts its own clip.
    vx::audio_source& camera_source = add_source("camera");
    camera = &camera_source.object();
    camera->add_component<game::AudioPause1>();
    auto& fx = camera->add_component<game::PlayFX>();
    for (auto* single : {&fx.click, &fx.play_sound, &fx.air_strike_sound, &fx.request_air_strike, &fx.open_fire,
                         &fx.mission_accomplish, &fx.under_heavy_fire})
      *single = tone(1);
    fx.player_killed = {tone(1)};
    // The HUD click is a fixture member, so tests can count its starts apart from the other
    // effects.
    camera->add_component<game::play_fx>().click_sound = hud_click;

    vx::audio_source& music_source = add_source("music");
    music_source.clip = tone(10);
    music_source.loop = true;
    music = &music_source;
    // Marked as music before the first step; otherwise the source would follow the sound flag and
    // fall silent with the effects.
    music->object().add_component<game::AudioPause1>().isMusic = true;
    music->object().add_component<game::ingame_music>();
    world.step(frame);
  }

  // These stay null until build() has run.
  game::interactive_sound_player* voice = nullptr;
  vx::game_object* camera = nullptr;
  vx::audio_source* music = nullptr;
  /// play_fx's click, the one sound that starts whatever the flags say.
  clip hud_click = tone(1);
};

// Cues sent without an argument. play_mans_left is missing because it is sent separately with a
// number.
const char* const voice_messages[] = {"play_kill_them_all",
                                      "play_kill_em_all",
                                      "play_head_shot",
                                      "play_you_spotted",
                                      "play_fire_sound",
                                      "play_golden_shot",
                                      "play_request_air_support",
                                      "barrel_shot_sound",
                                      "play_mission_accomplished",
                                      "play_generic_mission_fail",
                                      "play_dont_waste_bulet",
                                      "play_looser",
                                      "play_random_military_sound",
                                      "play_wave_sound",
                                      "play_open_fire",
                                      "play_youare_notforjob",
                                      "play_youare_notgood",
                                      "play_shoot_for_head",
                                      "play_try_again",
                                      "try_some_othertime",
                                      "play_under_heavyfire",
                                      "play_spotted_sound"};
// Every message the PlayFX tests cover: the seven single clips and the player-killed pool.
const char* const effect_messages[] = {"Click",
                                       "play_btn_pressed",
                                       "play_request_air_strike",
                                       "play_air_strike_sound",
                                       "play_open_fire_sound",
                                       "play_mission_accomplish_sound",
                                       "play_under_heavy_fire",
                                       "play_player_killed_sound"};

TEST_F(muted_scene, with_sound_off_no_voice_cue_or_effect_plays_but_the_music_does) {
  vx::player_prefs::current().set_string(game::keys::Sound, game::keys::yes);
  build();
  // Taken after build() so that the music's own start is not mistaken for a cue.
  const size_t before = start_count();
  for (const char* m : voice_messages) send(voice->object(), m);
  send(voice->object(), "play_mans_left", 0);
  for (const char* m : effect_messages) send(*camera, m);
  // Five seconds gives a cue that was queued rather than played at once time to start and be
  // counted.
  run_for(5);
  // The HUD click is subtracted because "Click" starts it whatever the flag says. If build() left
  // one start and "Click" adds one, 2 - 1 gives the 1 recorded before.
  EXPECT_EQ(start_count() - starts_of(hud_click), before);
  EXPECT_TRUE(music->is_playing());
  EXPECT_FALSE(music->mute);
  EXPECT_EQ(logs.count(vx::log_level::error), 0);
}

// The HUD's click player asks no flag; the camera's AudioPause1 is what keeps it quiet.
TEST_F(muted_scene, with_sound_off_the_hud_click_sounds_only_through_a_muted_source) {
  vx::player_prefs::current().set_string(game::keys::Sound, game::keys::yes);
  build();
  send(*camera, game::msg::play_click_sound);
  world.step(frame);
  // A start is counted even when nothing can be heard, so the click shows up here while its gain
  // is zero.
  EXPECT_EQ(starts_of(hud_click), 1u);
  EXPECT_EQ(gain_of(hud_click), 0.0f);
}

TEST_F(muted_scene, with_music_off_the_music_is_held_silent_and_cues_still_play) {
  vx::player_prefs::current().set_string(game::keys::Music, game::keys::yes);
  build();
  // Muting does not stop the track: it goes on playing with its gain held at zero.
  EXPECT_TRUE(music->is_playing());
  EXPECT_TRUE(music->mute);
  EXPECT_EQ(gain_of(music->clip), 0.0f);
  const size_t before = start_count();
  send(voice->object(), game::msg::play_head_shot);
  send(*camera, game::msg::play_request_air_strike);
  // One start comes from the voice and one from the camera's PlayFX, so the music flag holds back
  // neither player.
  EXPECT_EQ(start_count(), before + 2);
}

}  // namespace
}  // namespace sound_test
