// A fresh world on a 1280x720 screen for every render test, and vector comparisons with a tolerance.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/quat.h"
#include "engine/render/screen.h"

namespace render_test {

/// Fails unless every coordinate of `actual` is within `tolerance` of `expected`.
inline void expect_near(vx::vec3 actual, vx::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Owns the world a test builds in; the screen is the headless 1280x720 and is put back afterwards.
class render_world : public ::testing::Test {
 protected:
  render_world() : saved_width_(vx::screen::width()), saved_height_(vx::screen::height()) {
    vx::screen::set_size(1280, 720);
  }
  ~render_world() override { vx::screen::set_size(saved_width_, saved_height_); }

  /// An object at a world pose with one component of type T.
  template <class T>
  T& make(const std::string& name, vx::vec3 position = {}, vx::vec3 euler = {}) {
    vx::game_object& o = world.create_object(name);
    o.transform().set_position_and_rotation(position, vx::quat::euler(euler));
    return o.add_component<T>();
  }

  vx::runtime world;

 private:
  int saved_width_, saved_height_;
};

}  // namespace render_test
