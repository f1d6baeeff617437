// Keeps one audio source silent while its kind of sound (music or effects) is muted.
#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"

namespace game {

/// Next to an audio source; mutes it from `GameManager1.isMusicMute` or `.isSoundMute` every frame.
class AudioPause1 : public vx::behaviour {
  VX_COMPONENT(AudioPause1)

 public:
  /// The source plays music (follows `isMusicMute`) rather than effects (follows `isSoundMute`).
  bool isMusic = false;

  /// Takes the source, refreshes the sound flag from the profile and applies it.
  void awake() override;
  /// Refreshes the sound flag from the profile again and applies it.
  void start() override;
  /// Brings the source's mute in line with its flag.
  void update() override;

 private:
  void refresh_from_profile();
  void apply();

  vx::ref<vx::audio_source> source;
};

}  // namespace game
