// The main camera's click player for the HUD; its source is silenced by `AudioPause1` when sound is off.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"

namespace game {

/// On the main camera, next to its audio source.
class play_fx : public vx::behaviour {
  VX_COMPONENT(play_fx)

 public:
  /// The click.
  vx::asset_ref<vx::audio_clip> click_sound;

  /// Takes the audio source of its object.
  void awake() override;
  /// `click_sound` at full volume; no mute test of its own.
  void play_click_sound();
  /// The same click, for menu buttons.
  void Click();

 private:
  vx::ref<vx::audio_source> source;
};

}  // namespace game
