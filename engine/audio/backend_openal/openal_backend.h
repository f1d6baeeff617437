// The desktop sound device: plays the audio system's voices through OpenAL Soft, and the factory the
// app calls to get a device, which falls back to silence when none opens.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace vx {

/// What OpenAL itself reports about one voice, so tests can see the device state rather than ours.
struct openal_voice_state {
  bool playing = false;
  bool paused = false;
  bool looping = false;
  /// True for flat (2D) voices, which sit at the listener.
  bool listener_relative = false;
  float gain = 0;
  float pitch = 0;
  /// The source position in engine coordinates (left-handed), as the device has it.
  vec3 position;
};

/// Drives voices with OpenAL: one source per voice from a fixed pool, one buffer per clip. Only one
/// instance should live at a time because it makes its context the current one.
class openal_backend final : public audio_backend {
 public:
  /// Opens the default device with a context and its source pool; null when no device opens.
  static std::unique_ptr<openal_backend> open();
  ~openal_backend() override;
  openal_backend(const openal_backend&) = delete;
  openal_backend& operator=(const openal_backend&) = delete;

  void start_voice(voice_id id, const std::shared_ptr<const audio_clip>& clip, const voice_params& params,
                   float offset) override;
  void stop_voice(voice_id id) override;
  void pause_voice(voice_id id) override;
  void resume_voice(voice_id id) override;
  void set_gain(voice_id id, float gain) override;
  void set_pitch(voice_id id, float pitch) override;
  void set_loop(voice_id id, bool loop) override;
  void set_position(voice_id id, vec3 position, float spatial_blend) override;
  void set_listener_pose(vec3 position, quat rotation) override;
  void set_listener_gain(float gain) override;

  /// The device's view of a voice holding a source; nothing once it stopped or was never started.
  std::optional<openal_voice_state> voice_state(voice_id id);
  /// How many sources the pool holds in all.
  size_t pool_size() const { return pool_size_; }
  /// How many sources are free for new voices right now.
  size_t free_sources() const { return free_.size(); }
  /// How many clips have a buffer on the device.
  size_t cached_clips() const { return buffers_.size(); }

 private:
  /// A voice that holds a source; the clip is kept so its buffer outlives the voice.
  struct voice {
    uint32_t source = 0;
    std::shared_ptr<const audio_clip> clip;
    vec3 world_position;
    float spatial_blend = 0;
  };
  /// A clip's buffer; the weak handle tells when the clip died and its address may be reused.
  struct cached_buffer {
    std::weak_ptr<const audio_clip> clip;
    uint32_t buffer = 0;
  };

  openal_backend(void* device, void* context, std::vector<uint32_t> sources);
  /// The buffer holding `clip`'s samples, uploaded on first use; 0 when the clip cannot be played.
  uint32_t buffer_for(const std::shared_ptr<const audio_clip>& clip);
  /// Drops the buffers of clips that no longer exist.
  void forget_dead_clips();
  /// Returns the sources of voices that finished on their own to the pool.
  void reclaim_finished();
  /// Detaches a voice's source and puts it back in the pool.
  void release(std::map<voice_id, voice>::iterator it);
  /// Places the source for a blend between flat (at the listener) and fully positioned.
  void place(const voice& v);
  voice* find(voice_id id);

  void* device_;
  void* context_;
  size_t pool_size_;
  std::vector<uint32_t> free_;
  std::map<voice_id, voice> voices_;
  std::map<const audio_clip*, cached_buffer> buffers_;
  vec3 listener_position_;
  bool warned_pool_full_ = false;
};

/// The sound output for the app: OpenAL on the default device, or silence (said once per process as a
/// warning) when no device can be opened. Never null.
std::unique_ptr<audio_backend> open_audio_output();

}  // namespace vx
