// The blast a barrel leaves behind: it throws nearby bodies about, tells the first-person kit's props
// they were hit, and plays one of its blast sounds, not the same one twice in a row.
#pragma once
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/reflect.h"

namespace vx {
class audio_source;
}

namespace game {

/// On a blast effect template; it acts once, when created, and removes itself after `waitTime`.
class explosionForce : public vx::behaviour {
  VX_COMPONENT(explosionForce)

 public:
  /// Lifts the blast's apparent centre so bodies are thrown upwards.
  static constexpr float upwards_modifier = 3;

  float radius = 5;
  float power = 200;
  /// Seconds the effect stays in the scene.
  float waitTime = 5;
  /// What "Damage" carries to the colliders in range.
  float damage = 150;
  std::vector<vx::asset_ref<vx::audio_clip>> explodeSounds;
  /// The effect's own audio source.
  vx::ref<vx::audio_source> myaudio;

  void start() override;

 private:
  void play_blast_sound();
  void push_bodies();
};

}  // namespace game
