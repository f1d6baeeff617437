// A tiny level for the nav suites: a 40 x 40 m ground box whose top is at y = 0 under a root carrying a
// nav_mesh_surface, boxes placed on it, and agents walking on it at a fixed 60 frames a second.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/quat.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/navigation.h"
#include "engine/physics/shape_colliders.h"

namespace vx_test {

inline constexpr float frame = 1.0f / 60.0f;

/// A box's extent on the ground plane, for "never inside the wall" checks.
struct footprint {
  float min_x, max_x, min_z, max_z;
  bool contains(vx::vec3 p) const { return p.x > min_x && p.x < max_x && p.z > min_z && p.z < max_z; }
};

struct nav_level {
  vx::runtime world;
  vx::game_object& root = world.create_object("level");
  vx::nav_mesh_surface& surface = root.add_component<vx::nav_mesh_surface>();

  nav_level() { box("ground", {0, -0.5f, 0}, {40, 1, 40}); }
  nav_level(const nav_level&) = delete;
  nav_level& operator=(const nav_level&) = delete;

  /// A box collider on a child of the level root.
  vx::game_object& box(const std::string& name, vx::vec3 center, vx::vec3 size, vx::quat rotation = {}) {
    vx::game_object& o = world.create_object(name, &root.transform());
    o.transform().set_position_and_rotation(center, rotation);
    o.add_component<vx::box_collider>().set_size(size);
    return o;
  }

  /// The wall every walk in these suites has to go round: 1 m thick, 12 m long across z, 2 m tall.
  footprint wall() {
    box("wall", {0, 1, 0}, {1, 2, 12});
    return {-0.5f, 0.5f, -6, 6};
  }

  void build() { ASSERT_TRUE(surface.build()); }

  vx::nav_mesh_agent& agent(vx::vec3 at, const std::string& name = "soldier") {
    vx::game_object& o = world.create_object(name);
    o.transform().set_position(at);
    return o.add_component<vx::nav_mesh_agent>();
  }

  /// Steps frames until the agent comes to rest at the end of its walk (or its stopping distance short
  /// of it), or `limit` seconds pass; returns the seconds it took. `each_frame` sees every position.
  template <class F>
  float walk(vx::nav_mesh_agent& a, F&& each_frame, float limit = 20) {
    float t = 0;
    auto at_rest = [&] {
      return !a.has_path() || (a.velocity() == vx::vec3{} && a.remaining_distance() <= a.stopping_distance + 0.02f);
    };
    do {
      world.step(frame);
      t += frame;
      each_frame(a.transform().position());
    } while (!at_rest() && t < limit);
    return t;
  }
  float walk(vx::nav_mesh_agent& a) {
    return walk(a, [](vx::vec3) {});
  }

  void seconds(float s) { world.step_frames(static_cast<int>(s / frame + 0.5f), frame); }
};

}  // namespace vx_test
