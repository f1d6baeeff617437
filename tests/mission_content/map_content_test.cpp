// Every map as the mission sees it: its nav mesh builds and every point a mover walks to lies on it and can
// be reached; the points the player must shoot at are in plain sight of the vantage; straight walks
// (patrols, attack runs, agents, the convoy car) run free of obstacles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/physics_world.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "tests/mission_content/content_probe.h"
#include "tests/mission_content/level_table.h"

namespace mission_content {
namespace {

using vx::vec3;

// The maps are found on disk, so a new .json file gets its tests without an edit here. The sort is
// needed because directory_iterator promises no order.
std::vector<std::string> map_names() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(content_dir() + "/prefabs/maps"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test a fresh world holding one map, named by the test parameter. No test steps the
// world, so what they see is the map as it was placed.
class map_content : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    map = &vx::instantiate(world, *vx::assets().get<vx::prefab>("maps/" + GetParam()));
    // The sight and walk checks query physics before any frame has run, so the transforms just
    // created are handed over here first.
    physics.sync_transforms();
    eye = object_at(*map, "player_start").transform().position() + vec3{0, eye_height, 0};
  }

  // Builds the mesh only if the surface has none yet. It throws instead of using ASSERT because
  // gtest's fatal assertions work only in functions returning void.
  const vx::nav_mesh& nav() {
    auto* surface = map->get_component<vx::nav_mesh_surface>();
    if (!surface) throw std::runtime_error("the map root has no nav_mesh_surface");
    if (!surface->built() && !surface->build()) throw std::runtime_error("the nav mesh does not build");
    return *surface->mesh();
  }

  std::vector<vec3> points(std::string_view path) { return child_positions(*map, path); }
  // Route and attack point names carry a two-digit spawn id: 7 asks for route_07, 12 for route_12.
  std::vector<vec3> route(int spawn_id) { return points("dest_wand/patrol_routes/route_" + two(spawn_id)); }
  // Uses the first position under attack_NN, so each spawn id needs at least one.
  vec3 attack(int spawn_id) { return points("dest_pos/attack_points/attack_" + two(spawn_id))[0]; }
  static std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

  bool sees(vec3 ground_point, float height) { return clear_sight(physics, eye, ground_point + vec3{0, height, 0}); }

  vx::runtime world;
  // Bound from world, so it must stay declared after it: members are initialised in declaration
  // order.
  vx::physics_world& physics = world.service<vx::physics_world>();
  vx::game_object* map = nullptr;
  vec3 eye;
};

TEST_P(map_content, every_walk_target_is_on_the_nav_mesh_and_reachable) {
  const vx::nav_mesh& mesh = nav();
  // The first soldier start stands for the whole walkable area: a target reachable from it counts
  // as connected.
  const vec3 home = points("soldier_starts")[0];
  auto check = [&](const std::string& what, const std::vector<vec3>& targets, vec3 from) {
    for (size_t i = 0; i < targets.size(); ++i) {
      vec3 p = targets[i];
      auto on_mesh = mesh.sample_position(p, 1.5f);
      // The search reaches 1.5 units, but the hit has to be within 0.5 both sideways and in
      // height, so a mesh point 0.8 away is found and still fails. A failed ASSERT leaves only
      // this lambda: the rest of the group is skipped and the next check() still runs.
      ASSERT_TRUE(on_mesh && flat_distance(*on_mesh, p) < 0.5f && std::abs(on_mesh->y - p.y) < 0.5f)
          << GetParam() << ": " << what << " " << i << " at " << show(p) << " is off the nav mesh";
      std::vector<vec3> path = mesh.calculate_path(from, p);
      // Being non-empty is not enough for a path. Its last point must come within 1 unit of the
      // target, which rules out one that stops short.
      EXPECT_TRUE(!path.empty() && flat_distance(path.back(), p) < 1.0f)
          << GetParam() << ": " << what << " " << i << " at " << show(p) << " cannot be reached from " << show(from);
    }
  };
  check("soldier start", points("soldier_starts"), home);
  check("wandering point", points("dest_wand/wandering_points"), home);
  check("firing point", points("dest_pos/firing_points"), home);
  check("humvee entry", points("humvee_spawn_pos"), home);
  // Every entry is paired with every stop, so any combination of the two has to be drivable.
  for (vec3 entry : points("humvee_spawn_pos")) check("humvee stop", points("humvee_end_pos"), entry);
}

TEST_P(map_content, what_the_player_must_hit_is_in_plain_sight) {
  // Heights are added to the target's own position, and failures are EXPECTs, so one run lists
  // every hidden point of the map.
  auto check = [&](const std::string& what, const std::vector<vec3>& targets, float height) {
    for (size_t i = 0; i < targets.size(); ++i)
      EXPECT_TRUE(sees(targets[i], height))
          << GetParam() << ": " << what << " " << i << " at " << show(targets[i]) << " is hidden from the vantage";
  };
  std::vector<vec3> starts = points("soldier_starts");
  check("soldier start (chest)", starts, chest_height);
  check("soldier start (head)", starts, head_height);
  // A spawn id is an index into soldier_starts; it also selects the route and the attack point, so
  // each start needs both.
  for (int k = 0; k < static_cast<int>(starts.size()); ++k) {
    check("patrol point of spawn id " + std::to_string(k), route(k), chest_height);
    check("attack point of spawn id " + std::to_string(k), {attack(k)}, chest_height);
  }
  for (const std::string& name : child_names(*map, "dest_pos/firing_points")) {
    vec3 p = object_at(*map, "dest_pos/firing_points/" + name).transform().position();
    // rfind with position 0 is a prefix test. For a point named "pillar..." the spots to see are
    // its child positions, at chest height; any other firing point is checked where it stands,
    // slightly above head height.
    if (name.rfind("pillar", 0) == 0)
      check(name + "'s firing spot", points("dest_pos/firing_points/" + name), chest_height);
    else
      check(name, {p}, head_height + 0.1f);
  }
  check("humvee stop", points("humvee_end_pos"), 1.5f);
  // Height 0 tests the hover point itself, with nothing added as there is for the targets on foot.
  check("helicopter hover point", points("heli_dest_pos"), 0);
  check("agent meeting place", points("gentle_man_dest_pos"), head_height);
}

TEST_P(map_content, straight_walks_run_free_of_obstacles) {
  auto check = [&](const std::string& what, vec3 a, vec3 b) {
    EXPECT_TRUE(clear_walk(physics, a, b))
        << GetParam() << ": " << what << " from " << show(a) << " to " << show(b) << " runs into something";
  };
  std::vector<vec3> starts = points("soldier_starts");
  for (int k = 0; k < static_cast<int>(starts.size()); ++k) {
    std::vector<vec3> r = route(k);
    ASSERT_GE(r.size(), 2u) << GetParam() << ": patrol route " << k << " is too short";
    const std::string id = " of spawn id " + std::to_string(k);
    check("the first patrol leg" + id, starts[k], r[0]);
    // The modulo closes the loop: with three points the legs are 0 to 1, 1 to 2 and 2 to 0. The
    // closing leg has to be clear as well.
    for (size_t i = 0; i < r.size(); ++i) check("a patrol leg" + id, r[i], r[(i + 1) % r.size()]);
    check("the run to the attack point" + id, starts[k], attack(k));
    // The run is checked from every patrol point as well as from the start, so it is clear
    // wherever on those points a soldier breaks off.
    for (vec3 p : r) check("the run to the attack point" + id, p, attack(k));
  }
  std::vector<vec3> meet = points("gentle_man_dest_pos"), stops = points("gentle_man_pos");
  std::vector<vec3> drops = points("convoy_route/agent_drops");
  // Guards the fixed indices below: stops[1] ends each agent's walk off and stops[0] ends the
  // escape runs.
  ASSERT_GE(stops.size(), 2u) << GetParam() << ": the agents' route needs two stops";
  // Meeting place i is reached from drop i, so there may be more drops than meeting places but not
  // fewer.
  ASSERT_GE(drops.size(), meet.size()) << GetParam() << ": fewer agent drop points than meeting places";
  for (size_t i = 0; i < meet.size(); ++i) {
    check("agent " + std::to_string(i) + "'s walk to the meeting", drops[i], meet[i]);
    check("agent " + std::to_string(i) + "'s walk off", meet[i], stops[1]);
  }
  // Unlike a patrol, this route is open: the last stop does not lead back to the first.
  for (size_t i = 0; i + 1 < stops.size(); ++i) check("the agents' route", stops[i], stops[i + 1]);
  for (vec3 d : drops) check("an escaping agent's run", d, stops[0]);
  check("the convoy car's drive", points("convoy_route")[0], points("convoy_route")[1]);
}

// A rectangle of flat ground at the top of a box, and how its material lays the texture on it.
struct ground_patch {
  std::string name;
  float x0, x1, z0, z1;
  vx::vec2 scale, offset;
  // The small tolerance makes edges inclusive despite float rounding, so two slabs that touch both
  // cover their common edge. The seam check relies on that.
  bool covers(float x, float z) const {
    return x >= x0 - 1e-3f && x <= x1 + 1e-3f && z >= z0 - 1e-3f && z <= z1 + 1e-3f;
  }
  // Where in the texture the point falls, in repeats (a box's top face runs u along +x, v along +z).
  vx::vec2 texture_at(float x, float z) const {
    // For a patch from x0 = -10 to x1 = 30 with scale 4 and offset 0.5, x = 0 gives 10 / 40 * 4 +
    // 0.5 = 1.5 repeats.
    return {(x - x0) / (x1 - x0) * scale.x + offset.x, (z - z0) / (z1 - z0) * scale.y + offset.y};
  }
};

// Takes the position as the centre and the scale as the full size, which holds for an unrotated
// box of unit size. The values are returned in the order ground_patch declares its fields.
ground_patch patch_of(vx::game_object& o) {
  const vec3 p = o.transform().position(), s = o.transform().lossy_scale();
  auto* r = o.get_component<vx::renderer>();
  if (!r || !r->shared_material()) throw std::runtime_error(o.name() + " has no material");
  return {o.name(),
          p.x - s.x / 2,
          p.x + s.x / 2,
          p.z - s.z / 2,
          p.z + s.z / 2,
          r->shared_material()->texture_scale,
          r->shared_material()->texture_offset};
}

// How far apart two texture coordinates are on a repeating texture.
float repeat_distance(float a, float b) { return std::abs(a - b - std::round(a - b)); }

// The land round the field is drawn, but nothing of it lies under the ground (where it would only cost
// fill), and its slabs lay their texture so that it runs on across the seams.
TEST_P(map_content, the_backdrop_rings_the_ground_without_seams) {
  const ground_patch ground = patch_of(object_at(*map, "terrain/ground"));
  std::vector<ground_patch> slabs;
  for (const std::string& name : child_names(*map, "terrain"))
    if (name.rfind("backdrop", 0) == 0) slabs.push_back(patch_of(object_at(*map, "terrain/" + name)));
  ASSERT_FALSE(slabs.empty()) << GetParam() << ": no backdrop";
  // Grows a rectangle round all the slabs; the grid below samples it every 2.5 units, so a gap
  // narrower than that can fall between samples.
  float x0 = slabs[0].x0, x1 = slabs[0].x1, z0 = slabs[0].z0, z1 = slabs[0].z1;
  for (const ground_patch& s : slabs)
    x0 = std::min(x0, s.x0), x1 = std::max(x1, s.x1), z0 = std::min(z0, s.z0), z1 = std::max(z1, s.z1);
  for (float x = x0; x <= x1; x += 2.5f)
    for (float z = z0; z <= z1; z += 2.5f) {
      // Strict comparisons: a sample exactly on the ground's edge does not count as ground and
      // needs a slab over it.
      const bool on_ground = x > ground.x0 && x < ground.x1 && z > ground.z0 && z < ground.z1;
      int over = 0;
      for (const ground_patch& s : slabs) over += s.covers(x, z) ? 1 : 0;
      // Both shifted corners lie on the ground only if the whole 3 by 3 square round the sample
      // does. With ground up to x = 50, x = 48 is well inside and x = 49 is not, so slabs may tuck
      // about 1.5 units under the rim.
      const bool well_inside = ground.covers(x - 1.5f, z - 1.5f) && ground.covers(x + 1.5f, z + 1.5f);
      ASSERT_TRUE(on_ground || over > 0) << GetParam() << ": a hole in the backdrop at " << x << ", " << z;
      ASSERT_TRUE(!well_inside || over == 0) << GetParam() << ": backdrop under the ground at " << x << ", " << z;
    }
  // Along every slab's edges, every other slab there shows the same part of the texture.
  for (const ground_patch& a : slabs)
    for (const ground_patch& b : slabs) {
      if (&a == &b) continue;
      auto seamless = [&](float x, float z) {
        // Where b does not reach there is nothing to compare, so the point passes.
        if (!b.covers(x, z)) return true;
        const vx::vec2 ta = a.texture_at(x, z), tb = b.texture_at(x, z);
        // Whole repeats do not matter: u = 3.0 on one slab and 1.0 on the other show the same
        // texel, while 3.0 against 1.5 is half a texture apart.
        if (repeat_distance(ta.x, tb.x) < 2e-3f && repeat_distance(ta.y, tb.y) < 2e-3f) return true;
        ADD_FAILURE() << GetParam() << ": the texture jumps between " << a.name << " and " << b.name << " at " << x
                      << ", " << z;
        return false;
      };
      // The first jump ends the whole test, since one bad seam would otherwise fail at every step
      // along it. Pairs come up in both orders, so each slab's edges are walked against the other.
      for (float x = a.x0; x <= a.x1; x += 1.0f)
        if (!seamless(x, a.z0) || !seamless(x, a.z1)) return;
      for (float z = a.z0; z <= a.z1; z += 1.0f)
        if (!seamless(a.x0, z) || !seamless(a.x1, z)) return;
    }
}

// The file stem becomes the test name, and gtest accepts only letters, digits and underscores
// there, so map files have to be named accordingly.
INSTANTIATE_TEST_SUITE_P(maps, map_content, ::testing::ValuesIn(map_names()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace mission_content
