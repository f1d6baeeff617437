// The render registry: which cameras, lights and renderers are live, and which camera is the main one.
#include "engine/render/render_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using vx::camera;

struct main_case {
  const char* what;
  bool tagged, enabled, active;
  bool is_main;
};

using main_camera = render_world;

TEST_F(main_camera, is_an_enabled_camera_on_an_active_object_tagged_main_camera) {
  const main_case cases[] = {
      {"tagged, enabled, active", true, true, true, true},
      {"untagged", false, true, true, false},
      {"disabled", true, false, true, false},
      {"inactive object", true, true, false, false},
  };
  for (const main_case& c : cases) {
    SCOPED_TRACE(c.what);
    vx::runtime fresh;  // the newest runtime is the current one
    vx::game_object& o = fresh.create_object("eye");
    if (c.tagged) o.set_tag("MainCamera");
    camera& cam = o.add_component<camera>();
    cam.set_enabled(c.enabled);
    o.set_active(c.active);
    EXPECT_EQ(camera::main().get(), c.is_main ? &cam : nullptr);
  }
}

TEST_F(main_camera, follows_retagging_switching_off_and_destruction) {
  EXPECT_FALSE(camera::main());
  camera& first = make<camera>("first");
  camera& second = make<camera>("second");
  EXPECT_FALSE(camera::main());

  first.object().set_tag("MainCamera");
  EXPECT_EQ(camera::main().get(), &first);
  first.object().set_tag("Untagged");
  second.object().set_tag("MainCamera");
  EXPECT_EQ(camera::main().get(), &second);

  second.set_enabled(false);
  EXPECT_FALSE(camera::main());
  second.set_enabled(true);
  EXPECT_EQ(camera::main().get(), &second);

  vx::ref<camera> held = camera::main();
  world.destroy(second.object());
  world.step(1.0f / 60);
  EXPECT_FALSE(held);
  EXPECT_FALSE(camera::main());
  EXPECT_THAT(camera::all_cameras(), ElementsAre(&first));
}

using registry = render_world;

TEST_F(registry, holds_exactly_the_enabled_renderers_and_lights_on_active_objects) {
  auto& reg = vx::render_registry::of(world);
  auto& plain = make<vx::renderer>("plain");
  auto& mesh = make<vx::mesh_renderer>("crate");
  auto& body = make<vx::skinned_mesh_renderer>("soldier_body");
  auto& lamp = make<vx::light>("lamp");
  EXPECT_THAT(reg.renderers(), UnorderedElementsAre(&plain, &mesh, &body));
  EXPECT_THAT(reg.lights(), ElementsAre(&lamp));

  mesh.set_enabled(false);
  body.object().set_active(false);
  lamp.object().set_active(false);
  EXPECT_THAT(reg.renderers(), ElementsAre(&plain));
  EXPECT_THAT(reg.lights(), IsEmpty());

  // Swapping members around as they leave must keep every remembered position right.
  mesh.set_enabled(true);
  body.object().set_active(true);
  world.destroy(plain.object());
  EXPECT_THAT(reg.renderers(), UnorderedElementsAre(&mesh, &body));
  body.set_enabled(false);
  EXPECT_THAT(reg.renderers(), ElementsAre(&mesh));
}

TEST_F(registry, draws_cameras_from_the_lowest_depth_up) {
  camera& hud = make<camera>("hud");
  camera& sky = make<camera>("sky");
  camera& gun = make<camera>("gun");
  hud.depth = 2;
  sky.depth = -1;
  gun.depth = 0;
  EXPECT_THAT(vx::render_registry::of(world).cameras_in_draw_order(), ElementsAre(&sky, &gun, &hud));
}

}  // namespace
}  // namespace render_test
