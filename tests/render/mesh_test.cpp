// Meshes: the built-in shapes' sizes, winding and normals, the mesh filter's choice of mesh, mesh files.
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/asset_db.h"
#include "engine/core/log.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_assets.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using vx::primitive_kind;
using vx::vec3;

// Checks meshes from three sources: the built-in shapes, the mesh filter that chooses what to
// draw, and JSON mesh files. Each `shape` row states what one built-in mesh must measure and which
// way it faces; the parameterised tests fetch the mesh through the row and hold it to common rules
// for size, winding, normals and texture mapping. Built-in meshes are shared, so tests compare
// references to show that the same kind and detail give the same mesh. The file tests use an
// asset_db filled from text, and the error cases take a new one per row.
struct shape {
  primitive_kind kind;
  const char* name;
  vec3 size;
  /// For flat shapes, the side they face; zero for solids, whose outside is away from the origin.
  vec3 facing;
  vx::primitive_detail detail = vx::primitive_detail::full;

  vx::asset_ref<vx::mesh> mesh() const { return vx::mesh::primitive(kind, detail); }
  // Also serves as the test's name suffix, so it must be unique among the rows and hold only
  // letters, digits and underscores. A low-detail sphere gives "sphere_low"; full detail adds
  // nothing, which keeps the two sphere rows apart.
  std::string label() const {
    return std::string(name) + (detail == vx::primitive_detail::low      ? "_low"
                                : detail == vx::primitive_detail::medium ? "_medium"
                                                                         : "");
  }
};

// GoogleTest finds this overload through the argument's namespace and prints the label in its
// messages instead of the struct's raw bytes.
void PrintTo(const shape& s, std::ostream* os) { *os << s.label(); }

class primitive_shape : public testing::TestWithParam<shape> {};

TEST_P(primitive_shape, has_the_mainstream_size_centred_on_the_origin) {
  const shape& s = GetParam();
  vx::asset_ref<vx::mesh> m = s.mesh();
  expect_near(m->bounds.center(), {}, 1e-5f);
  expect_near(m->bounds.size(), s.size, 1e-5f);
  EXPECT_EQ(vx::primitive_from_name(s.name), s.kind);
  EXPECT_EQ(s.mesh(), m) << "built once and shared";
  EXPECT_EQ(m->problem(), "");
  // One uv per vertex is what lets the texture test below look up uvs with the vertex indices.
  EXPECT_EQ(m->uvs.size(), m->vertices.size());
}

TEST_P(primitive_shape, winds_clockwise_seen_from_outside_with_normals_pointing_out) {
  const shape& s = GetParam();
  const bool flat = s.facing != vec3{};
  vx::asset_ref<vx::mesh> m = s.mesh();
  // An empty mesh would pass both loops below without a single check.
  ASSERT_GT(m->triangle_count(), 0u);
  for (size_t i = 0; i < m->vertices.size(); ++i) {
    // The solids are convex around the origin, so an outward normal has a positive dot product
    // with its vertex: a cube corner (0.5, 0.5, 0.5) with normal (0, 1, 0) gives 0.5. A flat shape
    // has the origin in its own surface, where that product says nothing, so its normals are
    // compared with `facing`.
    const vec3 n = m->normals[i];
    ASSERT_NEAR(n.length(), 1, 1e-4f) << "vertex " << i;
    if (flat)
      expect_near(n, s.facing);
    else
      ASSERT_GT(vx::dot(n, m->vertices[i]), 0) << "vertex " << i << " has an inward normal";
  }
  for (size_t t = 0; t < m->triangle_count(); ++t) {
    const vec3 a = m->vertices[m->indices[3 * t]], b = m->vertices[m->indices[3 * t + 1]],
               c = m->vertices[m->indices[3 * t + 2]];
    // In this left-handed system (b - a) x (c - a) points at whoever sees a, b, c clockwise.
    const vec3 front = vx::cross(b - a, c - a);
    // The length is twice the triangle's area. Without area the direction of `front` would mean
    // nothing in the checks that follow.
    ASSERT_GT(front.length(), 1e-7f) << "triangle " << t << " is degenerate";
    const vec3 outside = flat ? s.facing : (a + b + c) / 3;
    ASSERT_GT(vx::dot(front, outside), 0) << "triangle " << t << " faces inwards";
    const vec3 normal_sum =
        m->normals[m->indices[3 * t]] + m->normals[m->indices[3 * t + 1]] + m->normals[m->indices[3 * t + 2]];
    // 0.5 is the cosine of 60 degrees. The summed vertex normals may lean that far from the face,
    // which leaves room for smooth shading on coarse shapes but rejects normals at right angles to
    // it.
    ASSERT_GT(vx::dot(vx::normalize(front), vx::normalize(normal_sum)), 0.5f) << "triangle " << t;
  }
}

// A texture must read the right way round from outside: with u to the right and v up, a front face's
// clockwise winding stays clockwise in texture space (a mirrored mapping would turn it round).
TEST_P(primitive_shape, maps_the_texture_unmirrored_within_the_unit_square) {
  vx::asset_ref<vx::mesh> m = GetParam().mesh();
  for (vx::vec2 uv : m->uvs) {
    ASSERT_GE(std::min(uv.x, uv.y), 0.0f);
    ASSERT_LE(std::max(uv.x, uv.y), 1.0f);
  }
  for (size_t t = 0; t < m->triangle_count(); ++t) {
    const vx::vec2 a = m->uvs[m->indices[3 * t]], b = m->uvs[m->indices[3 * t + 1]], c = m->uvs[m->indices[3 * t + 2]];
    // Twice the area in texture space, negative when clockwise with v up: (0, 0), (0, 1), (1, 1)
    // gives 0 * 1 - 1 * 1 = -1. Zero would mean the triangle covers no texture.
    const float signed_area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    ASSERT_LT(signed_area, 0) << "triangle " << t << " is mirrored or squashed flat in texture space";
  }
}

// The last three rows repeat round shapes in coarser cuts with the same sizes, so a cut may drop
// triangles but must not shrink the shape.
INSTANTIATE_TEST_SUITE_P(
    shapes, primitive_shape,
    testing::Values(shape{primitive_kind::cube, "cube", {1, 1, 1}, {}},
                    shape{primitive_kind::sphere, "sphere", {1, 1, 1}, {}},
                    shape{primitive_kind::capsule, "capsule", {1, 2, 1}, {}},
                    shape{primitive_kind::cylinder, "cylinder", {1, 2, 1}, {}},
                    shape{primitive_kind::plane, "plane", {10, 0, 10}, vec3::up()},
                    shape{primitive_kind::quad, "quad", {1, 1, 0}, vec3::back()},
                    shape{primitive_kind::sphere, "sphere", {1, 1, 1}, {}, vx::primitive_detail::low},
                    shape{primitive_kind::capsule, "capsule", {1, 2, 1}, {}, vx::primitive_detail::low},
                    shape{primitive_kind::cylinder, "cylinder", {1, 2, 1}, {}, vx::primitive_detail::medium}),
    [](const testing::TestParamInfo<shape>& p) { return p.param.label(); });

// Coarser cuts are for shapes seen small: fewer triangles the fewer pixels, the same one mesh for flat shapes.
TEST(primitive_detail, round_shapes_get_coarser_as_they_shrink_on_screen_and_flat_ones_stay_one_mesh) {
  for (primitive_kind kind : {primitive_kind::sphere, primitive_kind::capsule, primitive_kind::cylinder}) {
    size_t last = 0;
    for (float pixels : {1000.0f, 48.0f, 20.0f, 3.0f}) {
      const size_t triangles = vx::mesh::primitive(kind, vx::primitive_detail_for(pixels))->triangle_count();
      // `last` is 0 only for the first and largest size, which has nothing to be compared with.
      if (last) {
        EXPECT_LE(triangles, last) << vx::primitive_name(kind) << " at " << pixels << " pixels";
      }
      last = triangles;
    }
    // Neighbouring sizes may share a cut, so the loop allows equal counts. Here `last` is the
    // count at 3 pixels, which must be under half of the full one.
    EXPECT_LT(last * 2, vx::mesh::primitive(kind)->triangle_count()) << vx::primitive_name(kind) << " seen tiny";
  }
  for (primitive_kind kind : {primitive_kind::cube, primitive_kind::plane, primitive_kind::quad})
    EXPECT_EQ(vx::mesh::primitive(kind, vx::primitive_detail::low), vx::mesh::primitive(kind));
}

using mesh_filter_choice = render_world;

TEST_F(mesh_filter_choice, a_mesh_asset_wins_over_the_primitive_and_an_unknown_name_draws_nothing) {
  auto& filter = make<vx::mesh_filter>("barrel");
  filter.primitive = "cylinder";
  EXPECT_EQ(filter.mesh(), vx::mesh::primitive(primitive_kind::cylinder));
  expect_near(filter.bounds().size(), {1, 2, 1}, 1e-5f);

  auto wedge = std::make_shared<vx::mesh>();
  // The corners span (0, 0, 0) to (4, 3, 0), so the centre is (2, 1.5, 0). The cylinder named
  // above is centred on the origin and still set, so this centre shows that the asset won.
  wedge->vertices = {{0, 0, 0}, {0, 3, 0}, {4, 0, 0}};
  wedge->indices = {0, 1, 2};
  wedge->recalculate_bounds();
  filter.shared_mesh = vx::asset_ref<vx::mesh>(wedge);
  expect_near(filter.bounds().center(), {2, 1.5f, 0});

  // The capture has to exist before the object awakes, since the bad name is reported by then.
  vx::log_capture log;
  vx::game_object& odd = world.create_object("odd");
  {
    vx::runtime::build_scope not_yet(world);  // as content does: fields first, then awake
    odd.add_component<vx::mesh_filter>().primitive = "cone";
  }
  world.awaken_tree(odd);
  EXPECT_TRUE(log.contains("\"cone\"")) << "the bad name is reported";
  EXPECT_TRUE(log.contains("odd")) << "and the object carrying it";
  // Without a mesh the filter gives an empty reference and bounds shrunk to the origin, so whoever
  // uses it has to allow for both.
  EXPECT_FALSE(odd.get_component<vx::mesh_filter>()->mesh());
  expect_near(odd.get_component<vx::mesh_filter>()->bounds().min, {});
  expect_near(odd.get_component<vx::mesh_filter>()->bounds().max, {});
}

TEST(mesh_files, load_with_normals_worked_out_from_the_winding) {
  vx::asset_db db("/nonexistent");
  vx::register_render_assets(db);
  // One triangle, clockwise seen from -z: its front faces -z.
  db.add_text("meshes/wedge.json", R"({"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [0, 1, 2]})");
  auto wedge = db.get<vx::mesh>("wedge");
  ASSERT_EQ(wedge->normals.size(), 3u);
  // The text gives no normals: (0, 1, 0) x (1, 0, 0) = (0, 0, -1), which is back.
  for (vec3 n : wedge->normals) expect_near(n, vec3::back());
  expect_near(wedge->bounds.size(), {1, 1, 0});
  // No text was added under this name; it leads to the same shared mesh that code gets.
  EXPECT_EQ(db.get<vx::mesh>("primitive/quad"), vx::mesh::primitive(primitive_kind::quad));
}

// The key is empty when the fault lies between parts of the mesh: index 1 with one vertex, two
// indices that fill no triangle, one colour for three vertices. A fault within one value gives its
// place, such as "vertices[0]" for a point with two numbers. A negative index counts as the second
// kind, so it is named by position even though the vertex list is empty.
TEST(mesh_files, a_broken_mesh_names_the_file_the_key_and_the_fault) {
  struct {
    const char* text;
    const char* key;
    const char* fault;
  } const cases[] = {
      {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})", "", "vertex count 1"},
      {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1]})", "", "multiple of 3"},
      {R"({"vertices": [[0, 0]], "triangles": []})", "vertices[0]", "[x, y, z]"},
      {R"({"vertices": [], "triangles": [-1]})", "triangles[0]", "vertex index"},
      {R"({"vertices": [], "triangles": [], "tangents": []})", "tangents", "unknown key"},
      {R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2], "colors": ["#ff0000"]})", "",
       "1 colors for 3 vertices"},
      {R"({"vertices": [[0, 0, 0]], "triangles": [], "colors": [[1, 0]]})", "colors[0]", "expected a colour"},
      {R"({"vertices": []})", "", "needs vertices and triangles"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    vx::asset_db db("/nonexistent");
    vx::register_render_assets(db);
    db.add_text("meshes/bad.json", c.text);
    try {
      // A load that succeeds reaches the failure below; an exception of another type leaves the
      // test and fails it too.
      db.load("mesh:bad");
      ADD_FAILURE() << "loaded";
    } catch (const vx::content_error& e) {
      EXPECT_EQ(e.file(), "meshes/bad.json");
      EXPECT_EQ(e.field(), c.key);
      EXPECT_NE(e.reason().find(c.fault), std::string::npos) << e.reason();
    }
  }
}

}  // namespace
}  // namespace render_test
