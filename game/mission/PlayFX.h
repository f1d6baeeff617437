// The main camera's effects player: button clicks and one-shot effects, silent while sound is muted.
#pragma once
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"

namespace game {

/// On the main camera, next to its audio source; every sound is a one-shot on that source.
class PlayFX : public vx::behaviour {
  VX_COMPONENT(PlayFX)

 public:
  using clip = vx::asset_ref<vx::audio_clip>;

  /// Volume of the two button sounds.
  static constexpr float button_volume = 0.3f;

  /// Button click ("Click").
  clip click;
  /// The play button's sound.
  clip play_sound;
  /// The jet and bombs of an air strike.
  clip air_strike_sound;
  /// The call for an air strike.
  clip request_air_strike;
  /// The order to open fire.
  clip open_fire;
  /// The mission accomplished fanfare.
  clip mission_accomplish;
  /// The warning that the player is under heavy fire.
  clip under_heavy_fire;
  /// Pool for the player's death, one clip drawn at random.
  std::vector<clip> player_killed;

  /// Takes the audio source of its object.
  void awake() override;

  /// `click` at `button_volume`.
  void Click();
  /// `play_sound` at `button_volume`.
  void play_btn_pressed();
  /// `request_air_strike` at full volume.
  void play_request_air_strike();
  /// `air_strike_sound` at full volume.
  void play_air_strike_sound();
  /// `open_fire` at full volume.
  void play_open_fire_sound();
  /// `mission_accomplish` at full volume.
  void play_mission_accomplish_sound();
  /// `under_heavy_fire` at full volume.
  void play_under_heavy_fire();
  /// A clip of `player_killed` at full volume.
  void play_player_killed_sound();

 private:
  void play(const clip& sound, float volume, const char* field);

  vx::ref<vx::audio_source> source;
};

}  // namespace game
