// The golden bullet's three sounds: the shot, the flight and the impact. They play from a source that
// is cut loose from the bullet at the start, so they stay where they were fired.
#pragma once
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"

namespace game {

/// On the golden bullet template's root; reached by "play_fire_sound", "play_moving_sound" and
/// "play_hit_sound".
class golden_bullet_sounds : public vx::behaviour {
  VX_COMPONENT(golden_bullet_sounds)

 public:
  /// The shot (editor).
  vx::asset_ref<vx::audio_clip> bullet_fire_sound;
  /// The flight (editor).
  vx::asset_ref<vx::audio_clip> bullet_moving_sound;
  /// The impact (editor).
  vx::asset_ref<vx::audio_clip> bullet_hit_sound;
  /// The source the sounds play from (editor); looked up on the bullet when unset.
  vx::ref<vx::audio_source> audio_player;

  /// Detaches the source's object from the bullet and plays what was asked for before it could sound.
  void start() override;

  /// Plays the shot once.
  void play_fire_sound();
  /// Plays the flight once.
  void play_moving_sound();
  /// Stops whatever still sounds, plays the impact once and removes the source's object 0.5 s later.
  void play_hit_sound();
  /// Makes the source loop.
  void set_repeating();

 private:
  vx::audio_source* source();
  void play(const vx::asset_ref<vx::audio_clip>& sound);

  /// Sounds asked for before the bullet's first frame, when its source may not be enabled yet.
  std::vector<vx::asset_ref<vx::audio_clip>> waiting_;
  bool started_ = false;
};

}  // namespace game
