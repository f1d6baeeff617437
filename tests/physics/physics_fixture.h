// A tiny scene builder for the physics suites: boxes, balls and controllers in a fresh runtime, plus a
// component that writes down the contact call-ins it receives.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"

namespace vx_test {

/// Writes "enter:<other>", "exit:<other>" and "hit:<other>" lines, in order.
class contact_log : public vx::behaviour {
  VX_COMPONENT(contact_log)
 public:
  std::vector<std::string> lines;
  vx::collision last_hit;

  void on_trigger_enter(vx::collider& other) override { lines.push_back("enter:" + other.object().name()); }
  void on_trigger_exit(vx::collider& other) override { lines.push_back("exit:" + other.object().name()); }
  void on_collision_enter(const vx::collision& c) override {
    lines.push_back("hit:" + c.other->name());
    last_hit = c;
  }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
};
inline void contact_log::describe(vx::type_builder<contact_log>&) {}

inline constexpr float fixed_dt = 0.02f;

/// A fresh runtime with its physics world and builders for the usual test shapes.
struct scene_kit {
  vx::runtime world;
  vx::physics_world& physics = world.service<vx::physics_world>();

  vx::game_object& object_at(const std::string& name, vx::vec3 position, int layer = 0,
                             vx::transform* parent = nullptr) {
    vx::game_object& o = world.create_object(name, parent);
    o.set_layer(layer);
    o.transform().set_position(position);
    return o;
  }
  /// A static box (or trigger box) of `size` at `position`.
  vx::box_collider& box(const std::string& name, vx::vec3 position, vx::vec3 size = vx::vec3::one(), int layer = 0,
                        bool trigger = false) {
    vx::game_object& o = object_at(name, position, layer);
    auto& b = o.add_component<vx::box_collider>();
    b.size = size;
    b.is_trigger = trigger;
    b.refresh();
    return b;
  }
  /// The ground: a 40 x 1 x 40 box whose top is at y = 0.
  vx::box_collider& ground() { return box("ground", {0, -0.5f, 0}, {40, 1, 40}); }
  /// A dynamic ball of radius 0.5.
  vx::rigid_body& ball(const std::string& name, vx::vec3 position, float mass = 1) {
    vx::game_object& o = object_at(name, position);
    o.add_component<vx::sphere_collider>();
    auto& rb = o.add_component<vx::rigid_body>();
    rb.mass = mass;
    return rb;
  }
  void steps(int n) { world.step_frames(n, fixed_dt); }
};

class physics_test : public ::testing::Test, public scene_kit {};

}  // namespace vx_test
