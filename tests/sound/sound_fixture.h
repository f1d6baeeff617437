// A fresh world whose audio plays into a recording backend, an empty profile, cleared mute flags, and
// the players of the sound components built in code with tone clips, so a test reads what started when.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_backend.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/mission/interactive_sound_player.h"

namespace sound_test {

/// Exactly representable, so clock and play positions add up without rounding.
inline constexpr float frame = 0.125f;

using clip = vx::asset_ref<vx::audio_clip>;

/// A mono tone clip of `seconds` (a new clip every call, so each is told apart by address).
clip tone(float seconds);

/// Names a parameterised case after the `name` member of its parameter.
struct case_name {
  template <class P>
  std::string operator()(const testing::TestParamInfo<P>& p) const {
    return p.param.name;
  }
};

class sound_world : public ::testing::Test {
 protected:
  sound_world();

  /// An untagged object with a silent-until-told audio source and a voice player with no clips.
  game::interactive_sound_player& add_voice();
  /// An object with an audio source (not playing on awake) named `name`.
  vx::audio_source& add_source(const std::string& name);

  /// Sends `message` to `target`, requiring a receiver.
  void send(vx::game_object& target, vx::name message, const vx::message_arg& arg = {});
  /// Runs whole frames for `seconds` of game time.
  void run_for(float seconds);
  /// Runs frame by frame until `c` starts on the backend and returns the game time of that frame, or -1
  /// when it has not started within `limit` seconds.
  float run_until_started(const clip& c, float limit = 30);

  /// How many times `c` was started on the backend.
  size_t starts_of(const clip& c) const;
  /// Every start so far.
  size_t start_count() const { return device->count(vx::audio_call_kind::start); }
  /// The gain the live voice playing `c` was given (-1 when none plays it).
  float gain_of(const clip& c) const;

  vx::log_capture logs;
  vx::runtime world;
  vx::recording_backend* device = nullptr;
};

}  // namespace sound_test
