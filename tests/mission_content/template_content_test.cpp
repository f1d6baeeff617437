// The enemy and vehicle templates as the rifle and the automatic weapons meet them: a shot at a soldier's
// head lands on "head" (a head shot), a shot at the body lands on the soldier's root (damage, not a miss on
// "chest"), from level with the soldier and from a sniper's height; vehicles are "Enemy" colliders.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics_world.h"
#include "tests/mission_content/content_probe.h"

namespace mission_content {
namespace {

using vx::vec3;

constexpr int soldier_layer = 9;

struct placed {
  explicit placed(const std::string& key) : root(vx::instantiate(world, *vx::assets().get<vx::prefab>(key))) {
    physics.sync_transforms();
  }
  /// The object a ray from `from` toward `at` meets first, or null.
  vx::game_object* shot(vec3 from, vec3 at) {
    vx::raycast_hit hit;
    vec3 d = at - from;
    return physics.raycast(from, d / d.length(), d.length() + 5, vx::layers::all_layers, hit) ? hit.object : nullptr;
  }
  vx::runtime world;
  vx::physics_world& physics = world.service<vx::physics_world>();
  vx::game_object& root;
};

TEST(template_content, soldier_shots_land_on_head_and_body) {
  const vec3 head{0, head_height, 0}, body{0, 1.1f, 0};
  const vec3 vantages[] = {{0, 1.5f, 25}, {0, 20, 60}, {-30, 25, -40}};
  for (int n = 0; n <= 6; ++n) {
    SCOPED_TRACE("soldier_" + std::to_string(n));
    placed s("enemies/soldier_" + std::to_string(n));
    EXPECT_EQ(s.root.tag(), vx::name("enemy_soldier"));
    for (vx::game_object* o : {&s.root, &object_at(s.root, "head"), &object_at(s.root, "chest")})
      EXPECT_EQ(o->layer(), soldier_layer) << o->name() << " is off the soldier layer";
    EXPECT_EQ(object_at(s.root, "chest").tag(), vx::name("chest"));
    // A paratrooper starts high above his place; the shots go where he is.
    const vec3 at = s.root.transform().position();
    for (vec3 from : vantages) {
      from = from + at;
      vx::game_object* at_head = s.shot(from, at + head);
      ASSERT_TRUE(at_head) << "a shot at the head from " << show(from) << " hits nothing";
      EXPECT_EQ(at_head->tag(), vx::name("head"))
          << "a shot at the head from " << show(from) << " hits " << at_head->name();
      EXPECT_EQ(s.shot(from, at + body), &s.root) << "a shot at the body from " << show(from) << " misses the soldier";
    }
  }
}

TEST(template_content, vehicles_are_enemy_targets) {
  for (const char* key : {"vehicles/humvee", "vehicles/helicopter"}) {
    SCOPED_TRACE(key);
    placed v(key);
    EXPECT_EQ(v.root.tag(), vx::name("Enemy"));
    vec3 centre = v.root.transform().position() + vec3{0, 1, 0};
    EXPECT_EQ(v.shot(centre + vec3{0, 15, 40}, centre), &v.root) << "a shot at the vehicle misses it";
  }
  placed humvee("vehicles/humvee");
  EXPECT_TRUE(humvee.root.get_component<vx::nav_mesh_agent>()) << "the humvee drives on the nav mesh";
  EXPECT_TRUE(humvee.root.transform().find("weapon")) << "the humvee has no weapon mount";
  placed heli("vehicles/helicopter");
  EXPECT_TRUE(heli.root.transform().find("weapon")) << "the helicopter has no weapon mount";
}

}  // namespace
}  // namespace mission_content
