// A fresh world for every publisher test, with the recording banner SDK and share plugin installed, the
// application back at its start-up state and the links empty; components are built like a scene load
// builds them, with their fields set before they wake.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/banner_ads.h"
#include "engine/platform/share.h"
#include "game/publisher/links.h"

namespace publisher_test {

/// One frame of the fixed test frame rate.
inline constexpr float frame = 1.0f / 60.0f;

class publisher_world : public ::testing::Test {
 protected:
  publisher_world()
      : banners(static_cast<vx::recording_banner_sdk&>(
            vx::banner_sdk::install(std::make_unique<vx::recording_banner_sdk>(720)))),
        sharing(static_cast<vx::recording_share_plugin&>(
            vx::share_plugin::install(std::make_unique<vx::recording_share_plugin>()))) {
    vx::application::reset();
  }
  ~publisher_world() override {
    vx::application::reset();
    vx::share_plugin::install(nullptr);
    vx::banner_sdk::install(nullptr);
  }

  /// Adds a component of type C on a new object; `set` fills its fields before it wakes.
  template <class C, class F>
  C& build(const char* object_name, F&& set) {
    vx::game_object* o = nullptr;
    C* c = nullptr;
    {
      vx::runtime::build_scope scope(world);
      o = &world.create_object(object_name);
      c = &o->add_component<C>();
      set(*c);
    }
    world.awaken_tree(*o);
    return *c;
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.step(frame);
  }

  vx::runtime world;
  vx::recording_banner_sdk& banners;
  vx::recording_share_plugin& sharing;
};

}  // namespace publisher_test
