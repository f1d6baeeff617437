// A fresh world and an in-memory asset database for every anim test.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/anim_assets.h"
#include "engine/anim/animator.h"
#include "engine/content/asset_db.h"
#include "engine/core/runtime.h"

namespace anim_test {

/// One frame; a power of two, so frame counts land exactly on lengths, exit times and blend times.
inline constexpr float frame = 1.0f / 64.0f;

/// Owns a world and a database in memory; the anim loaders come with every database.
class anim_world : public ::testing::Test {
 protected:
  /// Loads controller text through the "controller" loader under a fresh key.
  vx::asset_ref<vx::animator_controller> load_controller(const std::string& json) {
    const std::string key = "test_" + std::to_string(++loaded_);
    db.add_text("controllers/" + key + ".json", json);
    return db.get<vx::animator_controller>(key);
  }

  /// An object with an animator playing `json`.
  vx::animator& make_animator(const std::string& json) {
    auto& a = world.create_object("soldier").add_component<vx::animator>();
    a.controller = load_controller(json);
    return a;
  }

  vx::asset_db db{"/nonexistent"};
  vx::runtime world;

 private:
  int loaded_ = 0;
};

}  // namespace anim_test
