/*
 * Copies one of two shared mute flags into the audio source beside it. Awake and start reload the
 * sound flag from the preferences, and update applies the current flags each frame, so a change
 * made elsewhere is heard without any message. The music flag is read here but not loaded.
 */
#include "game/mission/AudioPause1.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/player_prefs.h"
#include "game/mission/GameManager1.h"
#include "game/profile/vocabulary.h"

namespace game {

void AudioPause1::describe(vx::type_builder<AudioPause1>& t) { t.field<&AudioPause1::isMusic>("isMusic"); }

void AudioPause1::awake() {
  source = object().get_component<vx::audio_source>();
  if (!source)
    vx::report_misuse("AudioPause1 on \"" + object().name() + "\" needs an audio_source on the same object",
                      "add an audio_source to the object");
  // The refresh comes before apply so that the first mute already reflects the saved setting.
  refresh_from_profile();
  apply();
}

void AudioPause1::start() {
  refresh_from_profile();
  apply();
}

void AudioPause1::update() { apply(); }

// Read without a default: an absent key is not "yes", so sound stays on.
void AudioPause1::refresh_from_profile() {
  // The flag is static, so one component's refresh takes effect for every effects source.
  GameManager1::isSoundMute = vx::player_prefs::current().get_string(keys::Sound) == keys::yes;
}

void AudioPause1::apply() {
  // Without a source this does nothing, so a misplaced component is reported once at awake and
  // then stays idle.
  if (vx::audio_source* s = source.get()) s->mute = isMusic ? GameManager1::isMusicMute : GameManager1::isSoundMute;
}

VX_REGISTER_COMPONENT(AudioPause1)

}  // namespace game
