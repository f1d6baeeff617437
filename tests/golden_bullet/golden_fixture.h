// A fresh world for every kill-camera test: the real content (with per-test overlays), an in-memory
// profile, the player looking through the scope overlay, the voice player and two soldiers that record
// what reaches them.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/math/vec.h"
#include "tests/support/message_recorder.h"

namespace golden_test {

/// One frame of the fixed test frame rate.
inline constexpr float frame = 1.0f / 60.0f;

/// Names a parameterised case after the `name` member of its parameter.
struct case_name {
  template <class P>
  std::string operator()(const testing::TestParamInfo<P>& p) const {
    return p.param.name;
  }
};

/// A soldier stand-in: records the damage and the freezes that reach it.
class soldier_probe : public test_support::message_recorder {
  VX_COMPONENT(soldier_probe)
};

/// Every "damage_is" any soldier received, in order; it outlives the soldiers.
std::vector<float> damage_log();

/// The voice player stand-in: records "play_golden_shot".
class voice_probe : public test_support::message_recorder {
  VX_COMPONENT(voice_probe)
};

class golden_world : public ::testing::Test {
 protected:
  golden_world();
  ~golden_world() override;

  /// Replaces the kill camera clip "cam_anim1" for this test (before the first spawn).
  void set_cam_clip_length(float seconds);
  /// Spawns `prefab_key` at the muzzle and tells it the shot as the rifle does: the hit point and the
  /// object hit (`hit` may be null: the ray hit nothing that could be named).
  vx::game_object& spawn(vx::game_object* hit, const std::string& prefab_key = "weapons/golden_bullet");
  /// Steps frames until `done` holds, at most `limit` frames; returns how many were stepped.
  int step_until(const std::function<bool()>& done, int limit = 3000);
  /// Steps until the bullet of the last spawn is gone.
  int fly_to_impact();
  /// The kill camera of the last spawn, wherever it is now; null once it is gone.
  vx::game_object* camera() const { return cam_.get(); }
  bool bullet_alive() const { return static_cast<bool>(bullet_); }

  vx::log_capture logs;
  vx::runtime world;
  vx::game_object* player = nullptr;
  vx::game_object* scope = nullptr;
  vx::game_object* voice = nullptr;
  vx::game_object* target = nullptr;
  vx::game_object* other_soldier = nullptr;
  /// Where the rifle spawns the bullet and where its ray hit.
  vx::vec3 muzzle{0.2f, 1.5f, 0.6f};
  vx::vec3 hit_point{0, 1.6f, 100};

 private:
  vx::ref<vx::game_object> bullet_;
  vx::ref<vx::game_object> cam_;
};

}  // namespace golden_test
