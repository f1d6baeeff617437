// A small field for soldiers: a player to face, the soldier templates of the game's content, and helpers
// to place point containers and to step until the animator gets somewhere.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/mission/class_of_trans.h"
#include "game/profile/vocabulary.h"

namespace soldier_tests {

inline constexpr float frame = 1.0f / 60;

class soldier_field : public testing::Test {
 protected:
  soldier_field() {
    vx::seed_rng(7);
    vx::game_object& p = world.create_object("player");
    p.set_tag(game::tags::Player);
    p.transform().set_position({0, 10, -60});
  }

  vx::game_object& soldier(int kind, vx::vec3 at = {}) {
    return vx::instantiate(world, vx::assets().get<vx::prefab>("enemies/soldier_" + std::to_string(kind)), at,
                           vx::quat::identity());
  }

  /// A bare point at `at`, below `parent` when given.
  vx::transform& point(vx::vec3 at, vx::transform* parent = nullptr) {
    vx::game_object& o = world.create_object("point", parent);
    o.transform().set_position(at);
    return o.transform();
  }

  /// A point container holding `points`.
  game::class_of_trans& container(const std::vector<vx::transform*>& points) {
    auto& list = world.create_object("list").add_component<game::class_of_trans>();
    for (vx::transform* p : points) list.trasn.emplace_back(p);
    return list;
  }

  /// Steps until `done` holds or `seconds` of game time have passed; whether it held.
  bool step_until(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / frame) && !done(); ++i) world.step(frame);
    return done();
  }

  static bool in(const vx::game_object& o, const char* state) {
    const auto* a = o.get_component_in_children<vx::animator>();
    return a && a->current_state().is_name(vx::name(state));
  }

  vx::runtime world;
};

}  // namespace soldier_tests
