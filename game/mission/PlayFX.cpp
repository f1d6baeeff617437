/*
 * Turns named messages into one-shot sounds on the audio source that shares the component's
 * object. Each handler picks a clip and a volume and passes them to play, which checks mute,
 * source and clip before it sounds anything. awake has to fetch the source first, because play
 * stays silent without one.
 */
#include "game/mission/PlayFX.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/mission/GameManager1.h"
#include "game/profile/vocabulary.h"

namespace game {

void PlayFX::describe(vx::type_builder<PlayFX>& t) {
  t.field<&PlayFX::click>("click")
      .field<&PlayFX::play_sound>("play_sound")
      .field<&PlayFX::air_strike_sound>("air_strike_sound")
      .field<&PlayFX::request_air_strike>("request_air_strike")
      .field<&PlayFX::open_fire>("open_fire")
      .field<&PlayFX::mission_accomplish>("mission_accomplish")
      .field<&PlayFX::under_heavy_fire>("under_heavy_fire")
      .field<&PlayFX::player_killed>("player_killed")
      .message<&PlayFX::Click>(msg::Click.str())
      .message<&PlayFX::play_btn_pressed>(msg::play_btn_pressed.str())
      .message<&PlayFX::play_request_air_strike>(msg::play_request_air_strike.str())
      .message<&PlayFX::play_air_strike_sound>(msg::play_air_strike_sound.str())
      .message<&PlayFX::play_open_fire_sound>(msg::play_open_fire_sound.str())
      .message<&PlayFX::play_mission_accomplish_sound>(msg::play_mission_accomplish_sound.str())
      .message<&PlayFX::play_under_heavy_fire>(msg::play_under_heavy_fire.str())
      .message<&PlayFX::play_player_killed_sound>(msg::play_player_killed_sound.str());
}

void PlayFX::awake() {
  source = object().get_component<vx::audio_source>();
  // A missing source is reported here on waking; play then just returns, so the report is not
  // repeated with every sound.
  if (!source)
    vx::report_misuse("PlayFX on \"" + object().name() + "\" needs an audio_source on the same object",
                      "add an audio_source to the object");
}

void PlayFX::Click() { play(click, button_volume, "click"); }
void PlayFX::play_btn_pressed() { play(play_sound, button_volume, "play_sound"); }
void PlayFX::play_request_air_strike() { play(request_air_strike, 1, "request_air_strike"); }
void PlayFX::play_air_strike_sound() { play(air_strike_sound, 1, "air_strike_sound"); }
void PlayFX::play_open_fire_sound() { play(open_fire, 1, "open_fire"); }
void PlayFX::play_mission_accomplish_sound() { play(mission_accomplish, 1, "mission_accomplish"); }
void PlayFX::play_under_heavy_fire() { play(under_heavy_fire, 1, "under_heavy_fire"); }

void PlayFX::play_player_killed_sound() {
  if (player_killed.empty()) {
    // An empty clip goes through play so that the report for an empty pool is made there, and a
    // muted game skips it like the others.
    play(clip{}, 1, "player_killed");
    return;
  }
  // range includes both ends, so three clips give last = 2 and a draw of 0, 1 or 2. The empty
  // check above keeps last from becoming -1.
  int last = static_cast<int>(player_killed.size()) - 1;
  play(player_killed[static_cast<size_t>(vx::rng().range(0, last))], 1, "player_killed");
}

// Common path of the handlers; field is only used to name the empty clip in the report.
void PlayFX::play(const clip& sound, float volume, const char* field) {
  // Mute is tested before the clip, so a missing clip goes unreported while sound is off.
  if (GameManager1::isSoundMute || !source) return;
  if (!sound) {
    vx::report_misuse("PlayFX on \"" + object().name() + "\": " + field + " has no clip to play",
                      "give " + std::string(field) + " a clip");
    return;
  }
  source->play_one_shot(sound, volume);
}

VX_REGISTER_COMPONENT(PlayFX)

}  // namespace game
