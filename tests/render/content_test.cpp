// Render components as content builds them: every field a prefab sets lands, and the built objects
// are live in the render registry straight away.
#include <gtest/gtest.h>

#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/content/prefab.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_registry.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using render_content = render_world;

// Builds one prefab from JSON text and reads every result back from the live components. The text
// goes into an asset database, instantiate turns it into objects in the test world, and the checks
// then go through the camera, the light, the meshes and finally the render registry. No frame is
// stepped in between, so whatever is checked must already hold when instantiate returns.
TEST_F(render_content, a_prefab_sets_every_render_field_and_its_objects_go_live) {
  vx::asset_db db("/nonexistent");
  vx::register_render_assets(db);
  // The crate's renderer names this material, so the texture "planks" can only be reached by
  // resolving that reference.
  db.add_text("materials/crate.json", R"({"texture": "planks"})");
  // Enumerations are written as numbers: clear_flags 2 is read back as solid_color, light kind 0
  // as spot and shadows 2 as soft.
  db.add_text("prefabs/post.json", R"({
    "name": "post",
    "children": [
      {"name": "eye", "tag": "MainCamera", "components": [{"type": "camera", "field_of_view": 35,
        "orthographic": true, "orthographic_size": 2, "near_clip": 0.1, "far_clip": 1500, "depth": 1,
        "clear_flags": 2, "clear_colour": [0, 0, 0], "culling_mask": -257}]},
      {"name": "lamp", "components": [{"type": "light", "kind": 0, "colour": "#ffcc88", "intensity": 2,
        "range": 25, "spot_angle": 45, "shadows": 2}]},
      {"name": "crate", "components": [{"type": "mesh_filter", "primitive": "cube"},
        {"type": "mesh_renderer", "materials": ["material:crate"], "cast_shadows": false, "receive_shadows": false}]},
      {"name": "rock", "components": [{"type": "mesh_filter", "mesh": "mesh:primitive/sphere"}]}
    ]})");
  vx::game_object& post = vx::instantiate(world, db.get<vx::prefab>("post"));

  const vx::camera& eye = *post.get_component_in_children<vx::camera>();
  // The "MainCamera" tag in the prefab is what makes this camera the one that main() returns.
  EXPECT_EQ(vx::camera::main().get(), &eye);
  EXPECT_EQ(eye.field_of_view, 35);
  EXPECT_TRUE(eye.orthographic);
  EXPECT_EQ(eye.orthographic_size, 2);
  // 0.1 has no exact binary form, so this field is compared with a small tolerance, while whole
  // numbers such as 35 and 1500 can be compared exactly.
  EXPECT_FLOAT_EQ(eye.near_clip, 0.1f);
  EXPECT_EQ(eye.far_clip, 1500);
  EXPECT_EQ(eye.depth, 1);
  EXPECT_EQ(eye.clear_flags, vx::camera_clear::solid_color);
  EXPECT_EQ(eye.clear_colour, vx::color::black());
  // -257 is every layer but 8 (the player's own weapon, drawn by a camera of its own).
  for (int layer : {0, 7, 9, 31}) EXPECT_TRUE(eye.draws_layer(layer)) << layer;
  // In two's complement -257 has every bit set except the one worth 256, which is bit 8.
  EXPECT_FALSE(eye.draws_layer(8));

  const vx::light& lamp = *post.get_component_in_children<vx::light>();
  EXPECT_EQ(lamp.kind, vx::light_kind::spot);
  // "#ffcc88" splits into ff = 1, cc = 204 / 255 = 0.8 and 88 = 136 / 255 = 0.533; with no alpha
  // given, it becomes 1.
  EXPECT_EQ(lamp.colour, (vx::color{1, 0xcc / 255.0f, 0x88 / 255.0f, 1}));
  EXPECT_EQ(lamp.intensity, 2);
  EXPECT_EQ(lamp.range, 25);
  EXPECT_EQ(lamp.spot_angle, 45);
  EXPECT_EQ(lamp.shadows, vx::light_shadows::soft);

  const vx::game_object& crate = post.transform().find("crate")->object();
  const vx::mesh_renderer& drawn = *crate.get_component<vx::mesh_renderer>();
  EXPECT_EQ(drawn.texture(), "planks");
  EXPECT_FALSE(drawn.cast_shadows);
  EXPECT_FALSE(drawn.receive_shadows);
  // The crate names its shape through "primitive" and the rock through a "mesh" reference; both
  // must lead to the engine's own primitive meshes.
  EXPECT_EQ(drawn.filter()->mesh(), vx::mesh::primitive(vx::primitive_kind::cube));
  EXPECT_EQ(post.transform().find("rock")->object().get_component<vx::mesh_filter>()->mesh(),
            vx::mesh::primitive(vx::primitive_kind::sphere));

  const auto& registry = vx::render_registry::of(world);
  // Two objects have a mesh filter but only the crate has a renderer, so the rock adds nothing to
  // this count.
  EXPECT_EQ(registry.renderers().size(), 1u);
  EXPECT_EQ(registry.lights().size(), 1u);
  EXPECT_EQ(registry.cameras().size(), 1u);
}

}  // namespace
}  // namespace render_test
