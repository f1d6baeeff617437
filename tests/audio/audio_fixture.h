// A fresh runtime whose audio system plays into a recording backend, and short tone clips to play.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace vx_test {

/// Exactly representable, so play positions add up without rounding.
constexpr float frame = 0.125f;

inline vx::asset_ref<vx::audio_clip> tone(float seconds) {
  return vx::asset_ref<vx::audio_clip>(vx::audio_clip::make_tone(seconds));
}

class audio_fixture : public ::testing::Test {
 protected:
  audio_fixture() {
    auto recording = std::make_unique<vx::recording_backend>();
    device = recording.get();
    world.service<vx::audio_system>().set_backend(std::move(recording));
  }

  /// An enabled source on a new object, holding a clip of `seconds`, not playing yet.
  vx::audio_source& speaker(float seconds, const char* name = "speaker") {
    vx::game_object& o = world.create_object(name);
    auto& s = o.add_component<vx::audio_source>();
    s.clip = tone(seconds);
    return s;
  }

  /// The one voice the backend holds.
  vx::recorded_voice only_voice() const {
    EXPECT_EQ(device->live().size(), 1u);
    return device->live().empty() ? vx::recorded_voice{} : device->live().begin()->second;
  }

  vx::runtime world;
  vx::recording_backend* device = nullptr;
};

}  // namespace vx_test
