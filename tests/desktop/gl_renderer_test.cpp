// The GL scene renderer on a real (software) GL context, read back pixel by pixel: instanced surfaces
// keep their own colours and textures, blend modes mix as they say, and a render target camera feeds a
// texture that a mesh shows once something showed it. Skips when no GL 3.3 context can be made.
#include "engine/render/backend_gl/gl_renderer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/asset_db.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace {

constexpr int side = 64;

using rgb = std::array<int, 3>;

// A hidden window on SDL's offscreen driver: a GL context without any display. One serves the whole
// process and is never closed: closing would unload the GL driver, whose allocations at exit would then
// be reported as leaks with unreadable stacks.
class offscreen_gl {
 public:
  offscreen_gl(const offscreen_gl&) = delete;
  offscreen_gl& operator=(const offscreen_gl&) = delete;

  /// The process's context, made on first use.
  static offscreen_gl& shared() {
    static offscreen_gl* gl = new offscreen_gl;
    return *gl;
  }
  bool ready() const { return context_ != nullptr; }
  const std::string& why() const { return why_; }
  SDL_Window* window() const { return window_; }
  SDL_GLContext context() const { return context_; }

 private:
  offscreen_gl() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      why_ = SDL_GetError();
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("gl_renderer_test", 0, 0, side, side, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) why_ = SDL_GetError();
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::string why_;
};

std::shared_ptr<vx::texture> image(int w, int h, std::array<unsigned char, 4> fill) {
  auto t = std::make_shared<vx::texture>();
  t->width = w;
  t->height = h;
  t->smooth = false;
  t->pixels.resize(static_cast<size_t>(w * h) * 4);
  for (size_t i = 0; i < t->pixels.size(); ++i) t->pixels[i] = fill[i % 4];
  return t;
}

class gl_renderer_test : public testing::Test {
 protected:
  void SetUp() override {
    if (!gl.ready()) GTEST_SKIP() << "no GL 3.3 context on SDL's offscreen driver: " << gl.why();
    SDL_GL_MakeCurrent(gl.window(), gl.context());
    vx::screen::set_size(side, side);
    auto db = std::make_unique<vx::asset_db>("/nonexistent");
    db->add("texture:test/blue", image(2, 2, {0, 0, 255, 255}));
    auto view = std::make_shared<vx::texture>();
    view->render_target = true;
    view->width = view->height = 32;
    db->add("texture:test/view", view);
    vx::install_assets(std::move(db));
    renderer = std::make_unique<vx::gl_renderer>();
    eye = &add_camera("eye", {0, 0, -10});
  }
  void TearDown() override {
    renderer.reset();
    vx::install_assets(nullptr);
    vx::screen::set_size(1280, 720);
  }

  vx::camera& add_camera(const std::string& name, vx::vec3 at) {
    vx::game_object& o = world.create_object(name);
    o.transform().set_position(at);
    auto& c = o.add_component<vx::camera>();
    c.orthographic = true;
    c.orthographic_size = 2;
    c.clear_flags = vx::camera_clear::solid_color;
    c.clear_colour = {0, 0, 0, 1};
    return c;
  }

  /// An unlit quad facing the camera, `size` across; an unset blend follows the colour's alpha.
  vx::material& quad(vx::vec3 at, float size, vx::color colour, std::optional<vx::blend_mode> blend = {}) {
    vx::game_object& o = world.create_object("quad");
    o.transform().set_position(at);
    o.transform().set_local_scale({size, size, 1});
    o.add_component<vx::mesh_filter>().primitive = "quad";
    vx::material& m = o.add_component<vx::mesh_renderer>().material();
    m.colour = colour;
    m.unlit = true;
    m.blend = blend;
    return m;
  }

  void draw() { renderer->draw(world, side, side); }

  /// The pixel at viewport point (x, y) in 0..1, as 0..255 channels.
  rgb pixel(float x, float y) const {
    unsigned char p[4] = {};
    glReadPixels(static_cast<int>(x * side), static_cast<int>(y * side), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
  }

  static void expect_colour(rgb actual, rgb expected, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 3) << what << ", channel " << i;
  }

  offscreen_gl& gl = offscreen_gl::shared();
  vx::runtime world;
  std::unique_ptr<vx::gl_renderer> renderer;
  vx::camera* eye = nullptr;
};

TEST_F(gl_renderer_test, instances_of_one_mesh_keep_their_own_colour_and_texture) {
  quad({-1, 1, 0}, 1, {1, 0, 0, 1});
  quad({1, 1, 0}, 1, {0, 1, 0, 1});
  quad({-1, -1, 0}, 1, {1, 1, 0, 1}).texture = "test/blue";  // yellow times blue
  quad({1, -1, 0}, 1, {1, 1, 1, 1}).texture = "test/blue";
  draw();
  expect_colour(pixel(0.25f, 0.75f), {255, 0, 0}, "red quad");
  expect_colour(pixel(0.75f, 0.75f), {0, 255, 0}, "green quad");
  expect_colour(pixel(0.25f, 0.25f), {0, 0, 0}, "yellow tint on a blue texture");
  expect_colour(pixel(0.75f, 0.25f), {0, 0, 255}, "white tint on a blue texture");
  expect_colour(pixel(0.5f, 0.5f), {0, 0, 0}, "the clear colour between them");
  EXPECT_EQ(renderer->last_draw_calls(), 2) << "one instanced draw per mesh and texture";
}

TEST_F(gl_renderer_test, see_through_surfaces_mix_and_glows_add) {
  quad({0, 0, 1}, 4, {0.4f, 0.4f, 0.4f, 1});
  quad({-1, 0, 0}, 1, {1, 1, 1, 0.5f});                           // alpha: half way to white
  quad({1, 0, 0}, 1, {1, 0, 0, 0.5f}, vx::blend_mode::additive);  // additive: half its red added
  quad({0, 1.5f, 0}, 1, {1, 1, 1, 0}, vx::blend_mode::additive);  // faded out entirely
  draw();
  expect_colour(pixel(0.5f, 0.5f), {102, 102, 102}, "the grey behind");
  expect_colour(pixel(0.25f, 0.5f), {178, 178, 178}, "white at half alpha over grey");
  expect_colour(pixel(0.75f, 0.5f), {230, 102, 102}, "half red added to grey");
  expect_colour(pixel(0.5f, 0.87f), {102, 102, 102}, "a glow faded to nothing");
}

TEST_F(gl_renderer_test, a_render_target_camera_feeds_its_texture_once_something_shows_it) {
  // Far off to the side, a red quad only the texture camera looks at.
  vx::camera& feed = add_camera("feed", {100, 0, -10});
  feed.target_texture = "test/view";
  feed.depth = 50;  // above the screen camera, yet it must draw first
  quad({100, 0, 0}, 8, {1, 0, 0, 1});
  // On screen, a quad showing the render target.
  quad({0, 0, 0}, 2, {1, 1, 1, 1}).texture = "test/view";

  draw();
  expect_colour(pixel(0.5f, 0.5f), {0, 0, 0}, "first frame: nothing showed the texture before, so it is still blank");
  draw();
  expect_colour(pixel(0.5f, 0.5f), {255, 0, 0}, "second frame: the feed camera drew into it first");
  expect_colour(pixel(0.1f, 0.1f), {0, 0, 0}, "outside the quad the screen camera's clear stays");
}

}  // namespace
