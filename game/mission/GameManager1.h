// The two global mute flags every sound player of the game obeys, and the component that loads them
// from the profile when its scene is built.
#pragma once
#include <string_view>

#include "engine/core/reflect.h"

namespace game {

/// Placed in a scene; on creation sets both flags from the profile keys "Music" and "Sound".
class GameManager1 : public vx::behaviour {
  VX_COMPONENT(GameManager1)

 public:
  /// Music is muted (profile "Music" = "yes"); false until something sets it.
  static inline bool isMusicMute = false;
  /// Voice cues and effects are muted (profile "Sound" = "yes"); false until something sets it.
  static inline bool isSoundMute = false;

  /// Reads both flags from the profile.
  void awake() override;

  /// Whether the profile holds "yes" under `key`, reading "no" when the key is absent.
  static bool muted_in_profile(std::string_view key);
};

}  // namespace game
