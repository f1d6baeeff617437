// The render registry: which cameras, lights and renderers are live, which camera is the main one, and
// which cameras draw in a frame, in what order.
#include "engine/render/render_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/asset_db.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using vx::camera;

// Builds small scenes in a fixture world and compares what the registry and the camera lookups
// report after each change of tag, enabled flag, active flag, depth or target texture. The suite
// names are aliases of one fixture class, so they only group the tests. Camera passes also depend
// on marks set by texture_shown and screen_covered, which build up until forget_screen_marks drops
// them, so the order of those calls decides each expectation. Textures go into a process-wide
// database and outlast the world of the test that added them.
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
    // Hides the fixture's world for one round and dies at the end of it, so a camera from one case
    // can't become the main camera of the next.
    vx::runtime fresh;  // the newest runtime is the current one
    vx::game_object& o = fresh.create_object("eye");
    if (c.tagged) o.set_tag("MainCamera");
    camera& cam = o.add_component<camera>();
    cam.set_enabled(c.enabled);
    // The flags change after the component exists, so these cases also cover a live camera
    // dropping out, not just one that was never registered.
    o.set_active(c.active);
    EXPECT_EQ(camera::main().get(), c.is_main ? &cam : nullptr);
  }
}

TEST_F(main_camera, follows_retagging_switching_off_and_destruction) {
  EXPECT_FALSE(camera::main());
  camera& first = make<camera>("first");
  camera& second = make<camera>("second");
  // Two live cameras without the tag still give no main camera: there is no fallback to the first
  // one.
  EXPECT_FALSE(camera::main());

  first.object().set_tag("MainCamera");
  EXPECT_EQ(camera::main().get(), &first);
  // The tag is taken off the first camera before the second gets it, so at no point do two cameras
  // compete for the role.
  first.object().set_tag("Untagged");
  second.object().set_tag("MainCamera");
  EXPECT_EQ(camera::main().get(), &second);

  second.set_enabled(false);
  EXPECT_FALSE(camera::main());
  second.set_enabled(true);
  EXPECT_EQ(camera::main().get(), &second);

  vx::ref<camera> held = camera::main();
  world.destroy(second.object());
  // The reference is checked only after a step has finished the frame in which the object was
  // destroyed; the reference must then read as empty rather than dangle.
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
  // No step follows, so a destroyed object's renderer has to leave the list at once. If the last
  // entry fills the gap, the body moves from the third place to the first, and disabling it next
  // works only if its stored position moved too.
  world.destroy(plain.object());
  EXPECT_THAT(reg.renderers(), UnorderedElementsAre(&mesh, &body));
  body.set_enabled(false);
  EXPECT_THAT(reg.renderers(), ElementsAre(&mesh));
}

TEST_F(registry, draws_cameras_from_the_lowest_depth_up) {
  camera& hud = make<camera>("hud");
  camera& sky = make<camera>("sky");
  camera& gun = make<camera>("gun");
  // The depths 2, -1 and 0 are given in creation order, so a list that merely kept that order
  // would fail; sorted, they read sky, gun, hud.
  hud.depth = 2;
  sky.depth = -1;
  gun.depth = 0;
  EXPECT_THAT(vx::render_registry::of(world).cameras_in_draw_order(), ElementsAre(&sky, &gun, &hud));
}

// Textures in the process-wide database, as find_texture reads them.
const vx::texture* shared_texture(const std::string& key, bool render_target, int width, int height) {
  // An entry left by an earlier call is reused as it is, and the kind and size passed here are
  // then ignored, so one key must always be asked for with the same arguments.
  if (!vx::assets().is_loaded("texture:" + key)) {
    auto t = std::make_shared<vx::texture>();
    t->render_target = render_target;
    t->width = width;
    t->height = height;
    // Four bytes a pixel, all opaque white: a 2 x 2 texture gets 16 bytes. A render target keeps
    // its pixel list empty.
    if (!render_target) t->pixels.assign(static_cast<size_t>(width * height * 4), 255);
    vx::assets().add("texture:" + key, t);
  }
  // The raw pointer owns nothing; it stays good while the database holds the texture.
  return vx::find_texture(key).get();
}

using camera_passes = render_world;

TEST_F(camera_passes, texture_cameras_draw_first_and_only_while_their_texture_is_shown) {
  const vx::texture* scope = shared_texture("registry_test/scope", true, 512, 256);
  const vx::texture* mirror = shared_texture("registry_test/mirror", true, 64, 64);
  camera& main = make<camera>("main");
  camera& bullet = make<camera>("bullet");
  camera& scope_cam = make<camera>("scope_cam");
  camera& mirror_cam = make<camera>("mirror_cam");
  bullet.depth = 10;
  scope_cam.depth = 1;
  scope_cam.target_texture = "registry_test/scope";
  mirror_cam.depth = -5;
  mirror_cam.target_texture = "registry_test/mirror";
  vx::render_registry& reg = vx::render_registry::of(world);
  using pass = vx::camera_pass;

  EXPECT_THAT(reg.camera_passes(), ElementsAre(pass{&main, nullptr}, pass{&bullet, nullptr}))
      << "nothing shows either texture yet";

  reg.texture_shown(scope);
  reg.texture_shown(mirror);
  // Marking the same texture twice must still give its camera a single pass.
  reg.texture_shown(scope);
  EXPECT_THAT(reg.camera_passes(), ElementsAre(pass{&mirror_cam, mirror}, pass{&scope_cam, scope}, pass{&main, nullptr},
                                               pass{&bullet, nullptr}))
      << "texture cameras come first even above the screen cameras' depths";

  // Marks are not replaced by later ones, so without this call the mirror would still count as
  // shown and its camera would keep its pass.
  reg.forget_screen_marks();
  reg.texture_shown(scope);
  EXPECT_THAT(reg.camera_passes(), ElementsAre(pass{&scope_cam, scope}, pass{&main, nullptr}, pass{&bullet, nullptr}));
  reg.screen_covered();
  EXPECT_THAT(reg.camera_passes(), ElementsAre(pass{&scope_cam, scope}))
      << "an opaque cover over the whole screen hides what the screen cameras would draw";
  // Clears the cover and the texture marks together: the screen cameras come back and the scope
  // camera drops out until its texture is marked again.
  reg.forget_screen_marks();
  EXPECT_FALSE(reg.screen_is_covered());
  EXPECT_THAT(reg.camera_passes(), ElementsAre(pass{&main, nullptr}, pass{&bullet, nullptr}));
  reg.texture_shown(scope);
  // A texture camera measures in its texture's pixels, whatever the screen's size.
  expect_near(scope_cam.screen_to_viewport_point({256, 64, 3}), {0.5f, 0.25f, 3});
  // 512 / 256 gives 2, where the fixture's 1280 x 720 screen would give about 1.78.
  EXPECT_FLOAT_EQ(scope_cam.aspect(), 2.0f);
}

TEST_F(camera_passes, a_target_that_is_no_render_target_draws_nowhere_and_says_so) {
  const vx::texture* photo = shared_texture("registry_test/photo", false, 2, 2);
  camera& main = make<camera>("main");
  camera& odd = make<camera>("odd");
  vx::log_capture log;
  odd.target_texture = "registry_test/photo";
  vx::render_registry& reg = vx::render_registry::of(world);
  // With the texture marked as shown, a missing pass can only come from its kind, not from a lack
  // of marks.
  reg.texture_shown(photo);
  EXPECT_THAT(reg.camera_passes(), ElementsAre(vx::camera_pass{&main, nullptr}));
  EXPECT_TRUE(log.contains("registry_test/photo")) << "the texture is named";
  EXPECT_TRUE(log.contains("odd")) << "and the camera's object";

  // A name that finds no texture must not turn the camera into a screen camera either; it gets no
  // pass at all.
  odd.target_texture = "registry_test/missing";
  EXPECT_THAT(reg.camera_passes(), ElementsAre(vx::camera_pass{&main, nullptr}));
}

}  // namespace
}  // namespace render_test
