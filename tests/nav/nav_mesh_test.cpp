// Building nav meshes from triangles and asking them for points and paths.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/math/mat4.h"
#include "engine/math/quat.h"
#include "engine/nav/nav_mesh.h"

using namespace vx;
using ::testing::HasSubstr;

namespace {

/// A 30 x 30 m ground box with its top at y = 0.
nav_geometry ground(mat4 extra = {}) {
  nav_geometry g;
  g.add_box(extra * trs({0, -0.5f, 0}, {}, vec3::one()), {}, {30, 1, 30});
  return g;
}

/// A 1 m thick wall across z from -6 to 6, 2 m tall, standing on the ground at x = 0.
void add_wall(nav_geometry& g, nav_area area = nav_area::by_slope) {
  g.add_box(trs({0, 1, 0}, {}, vec3::one()), {}, {1, 2, 12}, area);
}

bool inside_wall(vec3 p) { return p.x > -0.5f && p.x < 0.5f && p.z > -6 && p.z < 6; }

float length(const std::vector<vec3>& path) {
  float total = 0;
  for (size_t i = 1; i < path.size(); ++i) total += distance(path[i - 1], path[i]);
  return total;
}

TEST(nav_mesh, path_bends_round_the_wall_and_never_crosses_it) {
  nav_geometry g = ground();
  add_wall(g);
  nav_mesh mesh = nav_mesh::build(g);
  vec3 from{-5, 0, 0}, to{5, 0, 0};
  std::vector<vec3> path = mesh.calculate_path(from, to);
  ASSERT_GE(path.size(), 3u) << "a straight line would cross the wall";
  EXPECT_LT(distance(path.front(), from), 0.1f);
  EXPECT_LT(distance(path.back(), to), 0.1f);
  // Round the end of the wall at z = +-6: at least twice the way to the corner.
  EXPECT_GT(length(path), 2 * std::sqrt(5.0f * 5.0f + 6.0f * 6.0f) - 0.1f);
  for (size_t i = 1; i < path.size(); ++i)
    for (float t = 0; t <= 1; t += 0.01f) {
      vec3 p = lerp(path[i - 1], path[i], t);
      ASSERT_FALSE(inside_wall(p)) << "leg " << i << " passes (" << p.x << ", " << p.z << ")";
    }
}

TEST(nav_mesh, walk_to_an_unreachable_point_ends_at_the_nearest_reachable_one) {
  nav_geometry g = ground();
  add_wall(g);
  nav_mesh mesh = nav_mesh::build(g);
  // The middle of the wall: the nearest walkable ground is beside it, the agent radius away.
  std::vector<vec3> path = mesh.calculate_path({-5, 0, 0}, {0, 1, 0});
  ASSERT_FALSE(path.empty());
  EXPECT_NEAR(path.back().x, -0.5f - 0.4f, 0.15f);
  EXPECT_NEAR(path.back().z, 0, 0.15f);
}

TEST(nav_mesh, sample_position_finds_the_ground_within_reach_only) {
  nav_geometry g = ground();
  add_wall(g);
  nav_mesh mesh = nav_mesh::build(g);
  struct row {
    vec3 point;
    float reach;
    bool found;
    vec3 expected;
  };
  for (row r : {row{{3, 1.5f, 3}, 2, true, {3, 0, 3}},      // above the ground
                row{{3, -0.8f, 3}, 1, true, {3, 0, 3}},     // just below its top
                row{{3, 5, 3}, 2, false, {}},               // too high
                row{{20, 0, 3}, 4, false, {}},              // beyond the edge (15 m, less the radius)
                row{{16, 0, 3}, 4, true, {14.5f, 0, 3}},    // just beyond it: the edge less the radius, to a voxel
                row{{0, 0, 3}, 2, true, {-0.9f, 0, 3}}}) {  // inside the wall: beside it (either side)
    std::optional<vec3> p = mesh.sample_position(r.point, r.reach);
    ASSERT_EQ(p.has_value(), r.found) << r.point.x << " " << r.point.y << " " << r.point.z;
    if (!p) continue;
    EXPECT_NEAR(std::fabs(p->x), std::fabs(r.expected.x), 0.15f);
    EXPECT_NEAR(p->y, r.expected.y, 0.1f);
    EXPECT_NEAR(p->z, r.expected.z, 0.15f);
  }
}

TEST(nav_mesh, ground_is_walkable_whatever_the_pose_of_its_box) {
  struct row {
    const char* pose;
    mat4 m;
    float top;  // height of the walkable face above the origin
  };
  for (const row& r : {row{"mirrored", trs({}, {}, {-1, 1, 1}), 0},
                       row{"upside down", trs({}, quat::euler(180, 0, 0), vec3::one()), 1},
                       row{"turned about y", trs({}, quat::euler(0, 37, 0), vec3::one()), 0},
                       row{"tilted 20 degrees", trs({}, quat::euler(20, 0, 0), vec3::one()), 0}}) {
    nav_mesh mesh = nav_mesh::build(ground(r.m));
    std::optional<vec3> p = mesh.sample_position({0, 0.3f, 0}, 1.5f);
    ASSERT_TRUE(p) << r.pose;
    EXPECT_NEAR(p->y, r.top, 0.1f) << r.pose;
  }
}

TEST(nav_mesh, a_low_crate_is_stepped_over_unless_marked_an_obstacle) {
  // 0.3 m tall, under the 0.4 m climb: by slope it is ground, as an obstacle the walk goes round it.
  for (nav_area area : {nav_area::by_slope, nav_area::obstacle}) {
    nav_geometry g = ground();
    g.add_box(trs({0, 0.15f, 0}, {}, vec3::one()), {}, {2, 0.3f, 8}, area);
    nav_mesh mesh = nav_mesh::build(g);
    std::vector<vec3> path = mesh.calculate_path({-5, 0, 0}, {5, 0, 0});
    ASSERT_FALSE(path.empty());
    bool obstacle = area == nav_area::obstacle;
    EXPECT_EQ(length(path) > 12, obstacle) << "path length " << length(path);
    EXPECT_EQ(mesh.sample_position({0, 0.3f, 0}, 0.2f).has_value(), !obstacle);
  }
}

TEST(nav_mesh, a_ramp_steeper_than_max_slope_is_walkable_only_when_marked_so) {
  nav_build_settings gentle;
  gentle.max_slope = 30;
  struct row {
    float degrees;
    nav_area area;
    bool walkable;
  };
  for (row r :
       {row{25, nav_area::by_slope, true}, row{40, nav_area::by_slope, false}, row{40, nav_area::walkable, true}}) {
    nav_geometry g = ground();
    quat tilt = quat::euler(0, 0, r.degrees);
    vec3 centre{0, 2, 8};
    g.add_box(trs(centre, tilt, vec3::one()), {}, {8, 0.2f, 4}, r.area);
    nav_mesh mesh = nav_mesh::build(g, gentle);
    vec3 on_top = centre + tilt * vec3{1.5f, 0.1f, 0};
    EXPECT_EQ(mesh.sample_position(on_top, 0.3f).has_value(), r.walkable) << r.degrees << " degrees";
  }
}

TEST(nav_mesh, bad_builds_name_what_was_wrong) {
  struct row {
    const char* fault;
    nav_geometry geometry;
    nav_build_settings settings;
  };
  nav_build_settings zero_cell, flat_slope, short_agent;
  zero_cell.cell_size = 0;
  flat_slope.max_slope = 90;
  short_agent.agent_height = 0.1f;
  nav_geometry upright = ground(trs({}, quat::euler(90, 0, 0), vec3::one()));
  nav_geometry far_apart = ground();
  far_apart.add_box(trs({5000, 0, 0}, {}, vec3::one()), {}, vec3::one());
  for (const row& r : {row{"no geometry", {}, {}}, row{"cell_size", ground(), zero_cell},
                       row{"max_slope", ground(), flat_slope}, row{"agent_height", ground(), short_agent},
                       row{"nothing is walkable", upright, {}}, row{"raise cell_size", far_apart, {}}}) {
    try {
      nav_mesh::build(r.geometry, r.settings);
      ADD_FAILURE() << "built despite " << r.fault;
    } catch (const nav_build_error& e) {
      EXPECT_THAT(e.what(), HasSubstr(r.fault));
    }
  }
}

TEST(nav_geometry, refuses_corners_that_are_not_finite) {
  nav_geometry g;
  EXPECT_THROW(g.add_triangle({0, 0, 0}, {1, std::nanf(""), 0}, {0, 0, 1}), std::invalid_argument);
  EXPECT_THROW(g.add_box({}, {}, {1, INFINITY, 1}), std::invalid_argument);
  EXPECT_TRUE(g.empty()) << "nothing half-added";
}

}  // namespace
