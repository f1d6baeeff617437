// The headless audio device: hears every instruction and does nothing, at no cost.
#pragma once
#include "engine/audio/audio_backend.h"

namespace vx {

/// The default backend when no device is plugged in (tests, the bot, benchmarks).
class silent_backend final : public audio_backend {
 public:
  void start_voice(voice_id, const std::shared_ptr<const audio_clip>&, const voice_params&, float) override {}
  void stop_voice(voice_id) override {}
  void pause_voice(voice_id) override {}
  void resume_voice(voice_id) override {}
  void set_gain(voice_id, float) override {}
  void set_pitch(voice_id, float) override {}
  void set_loop(voice_id, bool) override {}
  void set_position(voice_id, vec3, float) override {}
  void set_listener_pose(vec3, quat) override {}
  void set_listener_gain(float) override {}
};

}  // namespace vx
