/*
 * Turns each backend call into one entry of the call list and then applies it to the state kept
 * per voice id. Starting a voice puts it in the live map, stopping takes it out, and the setters
 * in between edit its parameters there through voice(). Listener calls go to the same list but
 * keep their state apart from the voices.
 */
#include "engine/audio/recording_backend.h"

#include <algorithm>

namespace vx {

size_t recording_backend::count(audio_call_kind kind) const {
  return static_cast<size_t>(
      std::count_if(calls_.begin(), calls_.end(), [&](const audio_call& c) { return c.kind == kind; }));
}

// Writes for an id that is not live land in one shared spare, so the setters need no check of
// their own.
recorded_voice& recording_backend::voice(voice_id id) {
  auto found = live_.find(id);
  return found == live_.end() ? scratch_ : found->second;
}

void recording_backend::start_voice(voice_id id, const std::shared_ptr<const audio_clip>& clip,
                                    const voice_params& params, float offset) {
  calls_.push_back({audio_call_kind::start, id, clip.get(), offset, params.position});
  // Starting an id that is still live replaces its entry, unpaused and with the new parameters.
  live_[id] = {clip.get(), params, false};
}

void recording_backend::stop_voice(voice_id id) {
  calls_.push_back({audio_call_kind::stop, id});
  live_.erase(id);
}

void recording_backend::pause_voice(voice_id id) {
  calls_.push_back({audio_call_kind::pause, id});
  voice(id).paused = true;
}

void recording_backend::resume_voice(voice_id id) {
  calls_.push_back({audio_call_kind::resume, id});
  voice(id).paused = false;
}

void recording_backend::set_gain(voice_id id, float gain) {
  calls_.push_back({audio_call_kind::gain, id, nullptr, gain});
  voice(id).params.gain = gain;
}

void recording_backend::set_pitch(voice_id id, float pitch) {
  calls_.push_back({audio_call_kind::pitch, id, nullptr, pitch});
  voice(id).params.pitch = pitch;
}

void recording_backend::set_loop(voice_id id, bool loop) {
  calls_.push_back({audio_call_kind::loop, id, nullptr, loop ? 1.0f : 0.0f});
  voice(id).params.loop = loop;
}

void recording_backend::set_position(voice_id id, vec3 position, float spatial_blend) {
  calls_.push_back({audio_call_kind::position, id, nullptr, spatial_blend, position});
  voice(id).params.position = position;
  voice(id).params.spatial_blend = spatial_blend;
}

void recording_backend::set_listener_pose(vec3 position, quat rotation) {
  // Voice 0 is a filler here, and the rotation is kept in listener_rotation_ alone, not in the
  // recorded call.
  calls_.push_back({audio_call_kind::listener_pose, 0, nullptr, 0, position});
  listener_position_ = position;
  listener_rotation_ = rotation;
}

void recording_backend::set_listener_gain(float gain) {
  calls_.push_back({audio_call_kind::listener_gain, 0, nullptr, gain});
  listener_gain_ = gain;
}

}  // namespace vx
