// Planning a camera's draws: which surfaces share an instanced call and the order blending needs; and
// the view volume test that leaves out what a camera cannot see.
#include "engine/render/draw_batches.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/render/view_frustum.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using testing::ElementsAre;
using vx::batch_key;
using vx::blend_mode;
using vx::draw_entry;

// Stand-ins whose addresses tell the meshes and textures apart; nothing reads through them.
const vx::mesh* const cube = vx::mesh::primitive(vx::primitive_kind::cube).get();
const vx::mesh* const sphere = vx::mesh::primitive(vx::primitive_kind::sphere).get();
const vx::texture camo_texture;
const vx::texture* const camo = &camo_texture;

batch_key opaque(const vx::mesh* shape, const vx::texture* image = nullptr) {
  return {shape, image, blend_mode::opaque};
}
batch_key alpha(const vx::mesh* shape) { return {shape, nullptr, blend_mode::alpha}; }
batch_key additive(const vx::mesh* shape) { return {shape, nullptr, blend_mode::additive}; }

// The planned order as item numbers, one inner list per batch.
std::vector<std::vector<size_t>> planned(std::vector<draw_entry> entries) {
  const std::vector<vx::draw_batch> batches = vx::plan_draws(entries);
  std::vector<std::vector<size_t>> out;
  for (const vx::draw_batch& b : batches) {
    out.emplace_back();
    for (size_t i = b.first; i < b.first + b.count; ++i) {
      EXPECT_EQ(entries[i].key, b.key) << "entry " << i << " drawn with another batch's state";
      out.back().push_back(entries[i].item);
    }
  }
  return out;
}

TEST(draw_plan, a_scene_draws_opaque_grouped_then_see_through_far_to_near_then_glows_grouped) {
  // Items in the order renderers happen to be registered, with their distance from the camera.
  const std::vector<draw_entry> scene = {
      {additive(sphere), 5, 0},   // muzzle flash
      {opaque(cube), 40, 1},      // house
      {alpha(cube), 30, 2},       // far window
      {opaque(sphere), 12, 3},    // soldier's head
      {opaque(cube), 8, 4},       // crate
      {alpha(sphere), 20, 5},     // smoke puff between the windows
      {alpha(cube), 10, 6},       // near window
      {alpha(cube), 9, 7},        // window just in front of it
      {additive(cube), 50, 8},    // tracer
      {additive(sphere), 70, 9},  // distant flash
      {opaque(cube), 25, 10},     // wall
  };
  const auto plan = planned(scene);
  // Opaque: one batch per key, near to far inside it, the key with the nearest surface first.
  ASSERT_EQ(plan.size(), 7u);
  EXPECT_THAT(std::vector(plan.begin(), plan.begin() + 2), ElementsAre(ElementsAre(4, 10, 1), ElementsAre(3)));
  // Alpha: strictly far to near; the smoke splits the windows, the two near windows share a draw.
  EXPECT_THAT(std::vector(plan.begin() + 2, plan.begin() + 5),
              ElementsAre(ElementsAre(2), ElementsAre(5), ElementsAre(6, 7)));
  // Additive: last, one batch per key whatever the distances.
  std::vector<std::vector<size_t>> additive_part(plan.begin() + 5, plan.end());
  std::sort(additive_part.begin(), additive_part.end());
  EXPECT_THAT(additive_part, ElementsAre(ElementsAre(0, 9), ElementsAre(8)));
}

TEST(draw_plan, surfaces_differing_in_any_part_of_the_key_never_share_a_draw) {
  const batch_key base = opaque(cube);
  batch_key textured = base, other_mesh = base, unlit = base, mirrored = base;
  textured.image = camo;
  other_mesh.shape = sphere;
  unlit.unlit = true;
  mirrored.mirrored = true;
  for (const batch_key& other : {textured, other_mesh, unlit, mirrored}) {
    const auto plan = planned({{base, 1, 0}, {other, 2, 1}, {base, 3, 2}});
    std::vector<std::vector<size_t>> sorted = plan;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_THAT(sorted, ElementsAre(ElementsAre(0, 2), ElementsAre(1)));
  }
  EXPECT_THAT(planned({{opaque(cube, camo), 3, 0}, {opaque(cube, camo), 1, 1}}), ElementsAre(ElementsAre(1, 0)));
  // Whatever order the keys happen to sort in, the group holding the nearest surface goes first, so the
  // depth test can throw away what it hides.
  for (auto [near, far] : {std::pair{cube, sphere}, std::pair{sphere, cube}})
    EXPECT_THAT(planned({{opaque(far), 2, 0}, {opaque(near), 1, 1}, {opaque(far), 30, 2}, {opaque(near), 40, 3}}),
                ElementsAre(ElementsAre(1, 3), ElementsAre(0, 2)));
  EXPECT_TRUE(planned({}).empty());
}

using view_volume = render_world;

TEST_F(view_volume, leaves_out_only_what_lies_wholly_outside_the_camera_view) {
  vx::camera& cam = make<vx::camera>("eye", {0, 2, 0});
  cam.field_of_view = 60;
  cam.near_clip = 0.3f;
  cam.far_clip = 100;
  const vx::view_frustum volume(cam.projection_matrix() * cam.world_to_camera_matrix());
  struct {
    const char* what;
    vx::vec3 centre;
    float radius;
    bool seen;
  } const cases[] = {
      {"straight ahead", {0, 2, 10}, 0.5f, true},
      {"behind", {0, 2, -5}, 1, false},
      {"behind but reaching past the near plane", {0, 2, -1}, 2, true},
      {"beyond the far plane", {0, 2, 110}, 5, false},
      {"straddling the far plane", {0, 2, 103}, 5, true},
      {"off to the right", {30, 2, 10}, 1, false},
      {"off to the right, big enough to poke in", {30, 2, 10}, 20, true},
      {"above the top edge", {0, 20, 10}, 1, false},
      {"just inside the left edge", {-14, 2, 20}, 0.1f, true},  // half width at 20 is 20 * tan(30) * 16 / 9
  };
  for (const auto& c : cases) EXPECT_EQ(volume.may_see(c.centre, c.radius), c.seen) << c.what;
}

}  // namespace
}  // namespace render_test
