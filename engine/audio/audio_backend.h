// What the audio system tells the device: voices that start, stop, pause and change, and where the
// listener is. The engine clock decides what plays; a backend only makes it audible (or not).
#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace vx {

class audio_clip;

/// Names one playing sound for the backend; never reused within a runtime, 0 names none.
using voice_id = uint32_t;

/// Everything a voice needs to start sounding.
struct voice_params {
  /// Source volume × one-shot scale, 0 when muted; the listener's volume is separate.
  float gain = 1;
  /// Playback rate; the sign is kept for backends that can play backwards.
  float pitch = 1;
  bool loop = false;
  vec3 position;
  /// 0 plays flat (2D), 1 fully positioned in the world (3D).
  float spatial_blend = 0;
};

/// A sound device driven by the audio system once per frame (OpenAL on desktop, silence headless).
class audio_backend {
 public:
  virtual ~audio_backend() = default;

  /// Starts `clip` as voice `id`, `offset` seconds into the clip (the clip stays alive while held).
  virtual void start_voice(voice_id id, const std::shared_ptr<const audio_clip>& clip, const voice_params& params,
                           float offset) = 0;
  /// Ends the voice and frees what it held.
  virtual void stop_voice(voice_id id) = 0;
  virtual void pause_voice(voice_id id) = 0;
  virtual void resume_voice(voice_id id) = 0;
  virtual void set_gain(voice_id id, float gain) = 0;
  virtual void set_pitch(voice_id id, float pitch) = 0;
  virtual void set_loop(voice_id id, bool loop) = 0;
  virtual void set_position(voice_id id, vec3 position, float spatial_blend) = 0;
  /// Where the listener (normally the main camera) is and which way it faces.
  virtual void set_listener_pose(vec3 position, quat rotation) = 0;
  /// The master volume applied on top of every voice.
  virtual void set_listener_gain(float gain) = 0;
};

}  // namespace vx
