// The mission's music: the calm track from the start, the action track once the enemy is alarmed.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"

namespace game {

/// On the object tagged "ingame_music"; its audio source's own clip is the calm track.
class ingame_music : public vx::behaviour {
  VX_COMPONENT(ingame_music)

 public:
  /// The action track.
  vx::asset_ref<vx::audio_clip> clip1;

  /// Takes the audio source of its object.
  void awake() override;
  /// Plays the calm track.
  void start() override;
  /// Switches to the action track from its beginning; the value is ignored.
  void change_music(int value);

 private:
  vx::ref<vx::audio_source> source;
};

}  // namespace game
