// A fresh world and a fresh in-memory profile for every profile test.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/platform/player_prefs.h"

namespace profile_test {

/// One frame of the fixed test frame rate.
inline constexpr float frame = 1.0f / 60.0f;

/// Installs an empty profile and owns the world the test builds its scene in.
class fresh_world : public ::testing::Test {
 protected:
  fresh_world() { vx::player_prefs::install(vx::player_prefs::open(":memory:")); }
  vx::runtime world;
};

}  // namespace profile_test
