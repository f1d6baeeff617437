// A one-off sound such as a result jingle, which silences the mission music when it starts.
#pragma once
#include "engine/core/reflect.h"

namespace game {

/// Next to an audio source, on an object that is switched on when the sound is due.
class play_sound : public vx::behaviour {
  VX_COMPONENT(play_sound)

 public:
  /// The music object to switch off; none is fine.
  vx::ref<vx::game_object> ingamemusic;

  /// Plays its own source and switches `ingamemusic` off.
  void start() override;
};

}  // namespace game
