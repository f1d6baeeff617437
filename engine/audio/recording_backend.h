// An audio device for tests: keeps every instruction in order and the state each live voice is in.
#pragma once
#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace vx {

/// Which backend call was made.
enum class audio_call_kind { start, stop, pause, resume, gain, pitch, loop, position, listener_pose, listener_gain };

/// One backend call as it arrived.
struct audio_call {
  audio_call_kind kind;
  voice_id voice = 0;
  /// The clip of a start.
  const audio_clip* clip = nullptr;
  /// Gain, pitch, loop (0 or 1), spatial blend, listener gain, or the offset of a start.
  float value = 0;
  /// The position of a start, a move or the listener.
  vec3 position;
};

/// What a started and not yet stopped voice looks like after every call so far.
struct recorded_voice {
  const audio_clip* clip = nullptr;
  voice_params params;
  bool paused = false;
};

/// Records instead of playing; tests plug it into the audio system and read it back.
class recording_backend final : public audio_backend {
 public:
  /// Every call in order.
  const std::vector<audio_call>& calls() const { return calls_; }
  /// The voices started and not stopped, by id.
  const std::map<voice_id, recorded_voice>& live() const { return live_; }
  /// How many calls of that kind arrived.
  size_t count(audio_call_kind kind) const;
  vec3 listener_position() const { return listener_position_; }
  quat listener_rotation() const { return listener_rotation_; }
  float listener_gain() const { return listener_gain_; }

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

 private:
  /// The live voice, or a scratch one when the id is not live (a call for a dead voice is still recorded).
  recorded_voice& voice(voice_id id);

  std::vector<audio_call> calls_;
  std::map<voice_id, recorded_voice> live_;
  recorded_voice scratch_;
  vec3 listener_position_;
  quat listener_rotation_;
  float listener_gain_ = 1;
};

}  // namespace vx
