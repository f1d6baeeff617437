// A component that plays clips from its object's position: one main clip that can loop, pause and
// restart, plus any number of overlapping one-shots.
//
// Time base: sound runs on real time, as in the engine the game was designed for. A source keeps
// playing while the time scale is 0; only the listener pause (audio_listener::set_pause) holds it.
// Play positions advance by the unscaled frame time × |pitch|, so a non-looping clip stops after
// length / |pitch| seconds of real frame time. Game code that wants sound to follow slow motion sets
// `pitch` from the time scale itself (the rifle does).
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/reflect.h"

namespace vx {

class audio_system;

class audio_source : public behaviour {
  VX_COMPONENT(audio_source)

 public:
  /// The main clip that play() starts; changing it does not affect a sound already playing.
  asset_ref<audio_clip> clip;
  /// 0..1 (values outside are clamped when applied).
  float volume = 1;
  /// Playback rate, -3..3; also how fast the play position advances.
  float pitch = 1;
  /// The main clip starts over when it ends; one-shots never loop.
  bool loop = false;
  /// Silences the source without stopping it: positions still advance and is_playing() is unchanged.
  bool mute = false;
  /// Plays the main clip each time the source becomes enabled (for instance when its object is created).
  bool play_on_awake = true;
  /// 0 plays flat (2D), 1 fully positioned at the object (3D).
  float spatial_blend = 0;
  /// Keeps playing while the listener is paused (pause-menu sounds).
  bool ignore_listener_pause = false;

  /// Starts the main clip from its beginning, restarting it if it plays; one-shots go on.
  void play();
  /// Same, after `seconds` of real time; the source counts as playing while it waits.
  void play_delayed(float seconds);
  /// Ends the main clip and every one-shot.
  void stop();
  /// Holds every sound of the source where it is; is_playing() reads false until unpause().
  void pause();
  void unpause();
  /// Plays `sound` once over whatever plays, at volume × `volume_scale`; `clip` is left alone.
  void play_one_shot(const asset_ref<audio_clip>& sound, float volume_scale = 1);
  /// Whether the main clip or a one-shot is sounding (or waiting to), judged on the engine clock.
  /// A listener pause holds the sound but does not end it, so it still reads true.
  bool is_playing() const;
  /// Play position of the main clip in seconds (0 when it does not play).
  float time() const;
  /// Removes the source's object once nothing plays any more (temporary one-shot objects use it).
  void destroy_object_when_done() { destroy_when_done_ = true; }

  /// Joins the audio system and, with play_on_awake, starts the main clip.
  void on_enable() override;
  /// Stops every sound and leaves the audio system.
  void on_disable() override;

 private:
  friend class audio_system;

  struct voice {
    voice_id id = 0;
    std::shared_ptr<const audio_clip> sound;
    /// Seconds into the clip.
    double position = 0;
    /// Real seconds left before it starts sounding.
    double delay = 0;
    float volume_scale = 1;
    /// Held by pause().
    bool paused = false;
    /// Started on the backend.
    bool sounding = false;
    /// Paused on the backend (by pause() or the listener).
    bool held = false;
  };
  /// The voice properties the backend heard last.
  struct sent_state {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    vec3 position;
    float spatial_blend = 0;
  };

  bool can_play(const char* what) const;
  void start_main(double delay);
  voice make_voice(std::shared_ptr<const audio_clip> sound, double delay, float volume_scale);
  void begin_sounding(voice& v, audio_backend& backend);
  void end_voice(voice& v);
  /// Called by the system each frame with the real frame time; drops voices that finished.
  void advance(double real_delta, bool listener_paused);
  /// Whether the voice still sounds after `delta` more real seconds.
  bool advance_voice(voice& v, double delta, double rate, bool looping);
  /// Pushes changed fields, the object's position and the pause state to the backend.
  void sync(audio_backend& backend, bool listener_paused);
  void sync_hold(voice& v, audio_backend& backend, bool listener_paused);
  /// Starts every sounding voice again on a newly plugged-in backend.
  void replay_on(audio_backend& backend);
  float base_gain() const;
  float applied_pitch() const;
  sent_state wanted_state() const;
  bool has_sounding_voice() const;

  audio_system* system_ = nullptr;
  /// The main clip's voice (id 0 when it does not play).
  voice main_;
  std::vector<voice> shots_;
  sent_state sent_;
  bool destroy_when_done_ = false;
};

}  // namespace vx
