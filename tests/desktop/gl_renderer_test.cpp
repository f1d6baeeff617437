// The GL scene renderer on a real (software) GL context, read back pixel by pixel: instanced surfaces
// keep their own colours and textures, blend modes mix as they say, and a render target camera feeds a
// texture that a mesh shows once something showed it. Skips when no GL 3.3 context can be made.
#include "engine/render/backend_gl/gl_renderer.h"
#include "engine/render/backend_gl/gl_lit_programs.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/backend_gl/ui_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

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
  vx::material& quad(vx::vec3 at, float size, vx::color colour, std::optional<vx::blend_mode> blend = {},
                     int layer = 0) {
    vx::game_object& o = world.create_object("quad");
    o.set_layer(layer);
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

// A quad ten units in front of the camera, lit by a sun at an angle and seen through each kind of fog:
// the picture matches the light's Lambert term and the settings' own fog_amount.
TEST_F(gl_renderer_test, lit_surfaces_take_the_sun_and_the_fog_their_distance_asks_for) {
  struct look {
    const char* what;
    float sun_degrees;  // the sun's tilt away from shining straight at the quad; < 0: the quad is unlit
    bool fog;
    vx::fog_mode mode;
  } const looks[] = {
      {"unlit, no fog", -1, false, vx::fog_mode::linear},
      {"sun head on", 0, false, vx::fog_mode::linear},
      {"sun at 60 degrees", 60, false, vx::fog_mode::linear},
      {"sun behind the quad", 180, false, vx::fog_mode::linear},
      {"linear fog", -1, true, vx::fog_mode::linear},
      {"exponential fog", -1, true, vx::fog_mode::exponential},
      {"squared exponential fog", -1, true, vx::fog_mode::exponential_squared},
      {"lit and fogged", 60, true, vx::fog_mode::exponential_squared},
  };
  const vx::color colour{0.8f, 0.6f, 0.4f, 1};
  vx::material& m = quad({0, 0, 0}, 4, colour);
  vx::game_object& sun_object = world.create_object("sun");
  auto& sun = sun_object.add_component<vx::light>();
  sun.kind = vx::light_kind::directional;
  sun.colour = {1, 0.9f, 0.8f, 1};
  sun.intensity = 0.7f;
  vx::render_settings& settings = vx::render_settings::of(world);
  settings.ambient_light = {0.3f, 0.2f, 0.1f, 1};
  settings.ambient_intensity = 1.5f;
  settings.fog_color = {0.1f, 0.5f, 0.9f, 1};
  settings.fog_density = 0.08f;
  settings.fog_start_distance = 4;
  settings.fog_end_distance = 20;
  for (const look& l : looks) {
    SCOPED_TRACE(l.what);
    m.unlit = l.sun_degrees < 0;
    sun_object.transform().set_euler_angles({l.sun_degrees, 0, 0});
    settings.fog = l.fog;
    settings.fog_mode = l.mode;
    draw();
    const float lambert = std::max(std::cos(l.sun_degrees * 3.14159265f / 180), 0.0f);
    const float fog = settings.fog_amount(10);
    rgb expected{};
    for (int c = 0; c < 3; ++c) {
      const float ambient = (&settings.ambient_light.r)[c] * settings.ambient_intensity;
      const float light = m.unlit ? 1 : ambient + (&sun.colour.r)[c] * sun.intensity * lambert;
      const float lit = (&colour.r)[c] * light;
      const float seen = lit + ((&settings.fog_color.r)[c] - lit) * fog;
      expected[c] = static_cast<int>(std::lround(std::clamp(seen, 0.0f, 1.0f) * 255));
    }
    expect_colour(pixel(0.5f, 0.5f), expected, l.what);
  }
}

// The shaders have the fog built in, so each new fog must reach the very next frame: a solid quad fades
// towards the fog's colour and a glow beside it fades out, whatever the fog was the frame before.
TEST_F(gl_renderer_test, a_new_fog_shows_in_the_next_frame) {
  struct look {
    const char* what;
    vx::fog_mode mode;
    vx::color colour;
    float density, start, end;
  } const looks[] = {
      {"thin blue", vx::fog_mode::exponential_squared, {0.1f, 0.5f, 0.9f, 1}, 0.08f, 0, 0},
      {"thicker and red", vx::fog_mode::exponential_squared, {0.9f, 0.2f, 0.1f, 1}, 0.12f, 0, 0},
      {"linear from 2 to 14", vx::fog_mode::linear, {0.3f, 0.3f, 0.3f, 1}, 0, 2, 14},
      {"linear from 6 to 30", vx::fog_mode::linear, {0.3f, 0.3f, 0.3f, 1}, 0, 6, 30},
      {"thin blue again", vx::fog_mode::exponential_squared, {0.1f, 0.5f, 0.9f, 1}, 0.08f, 0, 0},
  };
  const vx::color solid{0.8f, 0.6f, 0.4f, 1};
  quad({1, 0, 0}, 1, solid);
  quad({-1, 0, 0}, 1, {1, 0, 0, 0.5f}, vx::blend_mode::additive);
  vx::render_settings& settings = vx::render_settings::of(world);
  settings.fog = true;
  for (const look& l : looks) {
    SCOPED_TRACE(l.what);
    settings.fog_mode = l.mode;
    settings.fog_color = l.colour;
    settings.fog_density = l.density;
    settings.fog_start_distance = l.start;
    settings.fog_end_distance = l.end;
    draw();
    const float fog = settings.fog_amount(10);
    rgb seen{}, glow{};
    for (int c = 0; c < 3; ++c) {
      const float lit = (&solid.r)[c];
      seen[c] = static_cast<int>(std::lround((lit + ((&l.colour.r)[c] - lit) * fog) * 255));
    }
    glow[0] = static_cast<int>(std::lround(0.5f * (1 - fog) * 255));
    expect_colour(pixel(0.75f, 0.5f), seen, "the solid quad");
    expect_colour(pixel(0.25f, 0.5f), glow, "the glow over the black sky");
  }
  // Values GLSL cannot spell still make a shader that builds.
  for (float odd : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    settings.fog_density = odd;
    EXPECT_NO_THROW(draw()) << odd;
  }
}

// The programs with a fog written in are built once per fog and kept while it lasts, also for values
// GLSL cannot spell (a nan never equals itself, which would build them again for every draw), and the
// rarer kinds of surface in between (one program per fog mode and texture) do not make them go.
TEST_F(gl_renderer_test, programs_with_a_fog_written_in_are_built_once_per_fog) {
  using vx::gl_detail::lit_fog;
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  vx::gl_detail::lit_programs programs;
  for (const lit_fog& fog : {lit_fog{3, -0.002f, 0, {0.5f, 0.6f, 0.7f}}, lit_fog{2, nan, 0, {nan, 0, 0}},
                             lit_fog{1, inf, -inf, {inf, 0, 0}}}) {
    const int before = programs.built();
    programs.get(fog, true, false, true);
    programs.get(fog, false, false, true);
    programs.get(fog, true, true, true);    // under a tint
    programs.get(fog, true, false, false);  // see-through, the same program as under a tint
    programs.get(fog, true, false, true);
    programs.get(fog, false, false, true);
    EXPECT_EQ(programs.built() - before, 3) << "fog mode " << fog.mode << ", scale " << fog.scale;
  }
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

// A see-through fill the UI lays over the whole screen is drawn into the screen cameras' pictures: every
// kind of surface and the clear come out as if the fill were blended over them, and a render target's
// picture takes it once, where the screen shows it, not again inside the texture.
TEST_F(gl_renderer_test, a_screen_tint_comes_out_as_the_fill_blended_over_the_picture) {
  vx::camera& feed = add_camera("feed", {100, 0, -10});
  feed.target_texture = "test/view";
  feed.clear_colour = {0, 0.6f, 0.2f, 1};
  eye->clear_colour = {0.2f, 0.4f, 0.6f, 1};
  quad({0, 0, 1}, 2, {0.4f, 0.4f, 0.4f, 1});
  quad({-0.5f, 0.5f, 0}, 0.5f, {1, 1, 1, 0.5f});
  quad({0.5f, 0.5f, 0}, 0.5f, {1, 0, 0, 0.5f}, vx::blend_mode::additive);
  quad({0, -0.5f, 0}, 0.5f, {1, 1, 1, 1}).texture = "test/view";
  struct spot {
    const char* what;
    float x, y;
  } const spots[] = {
      {"the clear colour", 0.1f, 0.9f},
      {"an opaque surface", 0.3f, 0.3f},
      {"a see-through surface", 0.375f, 0.625f},
      {"a glow", 0.625f, 0.625f},
      {"a render target's picture", 0.5f, 0.375f},
  };
  const vx::color fill{0.8f, 0.1f, 0.05f, 0.4f};
  draw();  // shows the render target, so its camera draws from the next frame on
  draw();
  std::vector<rgb> plain;
  for (const spot& s : spots) plain.push_back(pixel(s.x, s.y));
  vx::render_registry::of(world).tint_screen(fill);
  draw();
  for (size_t i = 0; i < std::size(spots); ++i) {
    rgb expected{};
    for (int c = 0; c < 3; ++c)
      expected[c] = static_cast<int>(std::lround((&fill.r)[c] * fill.a * 255 + plain[i][c] * (1 - fill.a)));
    expect_colour(pixel(spots[i].x, spots[i].y), expected, spots[i].what);
  }
  draw();
  expect_colour(pixel(0.3f, 0.3f), plain[1], "the tint lasts the one frame it was asked for");
}

// While an opaque UI image covers the whole screen (the raised scope's surround), the UI clears the screen
// to its colour and no screen camera draws: the 3D pass then leaves the screen alone, neither clearing its
// colour nor its depth, and the first frame uncovered again shows the scene whole.
TEST_F(gl_renderer_test, a_screen_the_ui_covers_is_left_to_the_ui) {
  eye->clear_colour = {0.2f, 0.4f, 0.6f, 1};
  quad({0, 0, 0}, 2, {1, 0, 0, 1});
  draw();
  expect_colour(pixel(0.5f, 0.5f), {255, 0, 0}, "uncovered, the scene");

  vx::render_registry& registry = vx::render_registry::of(world);
  registry.screen_covered();
  glClearColor(0, 1, 0, 1);  // what the UI's cover clear leaves, drawn first in the frame's UI pass
  glClear(GL_COLOR_BUFFER_BIT);
  draw();
  expect_colour(pixel(0.5f, 0.5f), {0, 255, 0}, "covered, the screen keeps what the UI put there");
  expect_colour(pixel(0.1f, 0.1f), {0, 255, 0}, "and so does the border where only the clear was");

  draw();
  expect_colour(pixel(0.5f, 0.5f), {255, 0, 0}, "uncovered again, the scene, whatever depth was left");
  expect_colour(pixel(0.1f, 0.1f), {51, 102, 153}, "and the camera's clear around it");
}

// The player's rifle is a second screen camera that clears only depth: whatever it draws lies over the
// scene, however far off the scene's surfaces are and whether they are see-through, and its own
// see-through surfaces blend over the scene as they did when it drew after it.
TEST_F(gl_renderer_test, a_camera_clearing_only_depth_draws_over_the_whole_picture_before_it) {
  constexpr int overlay_layer = 8;
  eye->culling_mask = ~(1 << overlay_layer);
  vx::camera& rifle = add_camera("rifle", {0, 0, -10});
  rifle.clear_flags = vx::camera_clear::depth_only;
  rifle.depth = 1;
  rifle.culling_mask = 1 << overlay_layer;
  quad({0, 0, 1}, 4, {1, 0, 0, 1});                       // the scene: red all over
  quad({-1, 1, 0}, 1, {0, 0, 1, 0.5f});                   // and a see-through blue near by
  quad({-1, 1, 20}, 1, {0, 1, 0, 1}, {}, overlay_layer);  // far behind both, yet in front
  quad({1, 1, 20}, 1, {1, 1, 1, 0.5f}, {}, overlay_layer);
  quad({1, -1, 20}, 1, {0, 0.5f, 0, 0.5f}, vx::blend_mode::additive, overlay_layer);
  draw();
  expect_colour(pixel(0.25f, 0.75f), {0, 255, 0}, "the rifle's opaque surface hides the scene's");
  expect_colour(pixel(0.75f, 0.75f), {255, 128, 128}, "the rifle's see-through surface over the scene");
  expect_colour(pixel(0.75f, 0.25f), {255, 64, 0}, "the rifle's glow added to the scene");
  expect_colour(pixel(0.25f, 0.25f), {255, 0, 0}, "the scene where the rifle has nothing");
  EXPECT_EQ(renderer->last_draw_calls(), 5);
}

// The scope's reticle over its camera picture is laid over it in the UI's shader, in one pass: the
// picture comes out as drawing the picture and then blending the sprite over it, pixel for pixel.
// UI drawn before a see-through full-screen fill takes the fill in its own shader, and only while the fill
// shows: the frame after, the same rectangle comes out in its own colour again.
TEST_F(gl_renderer_test, ui_under_a_see_through_fill_takes_it_for_as_long_as_it_shows) {
  vx::game_object& root = world.create_object("canvas");
  root.add_component<vx::canvas>();
  const auto full_screen_image = [&](const char* name, vx::color colour) -> vx::game_object& {
    vx::game_object& o = world.create_object(name, &root.transform());
    auto& r = o.add_component<vx::rect_transform>();
    r.anchor_min = {0, 0};
    r.anchor_max = {1, 1};
    o.add_component<vx::ui_image>().tint = colour;
    return o;
  };
  const vx::color panel{0.2f, 0.7f, 0.4f, 1}, fill{0.9f, 0.1f, 0.3f, 0.4f};
  full_screen_image("panel", panel).get_component<vx::rect_transform>()->anchor_max = {0.5f, 1};
  vx::game_object& flash = full_screen_image("flash", fill);
  vx::gl_ui_renderer ui;
  const auto frame = [&] {
    ui.prepare(world);
    draw();
    ui.draw(world, side, side);
  };
  rgb tinted{}, plain{};
  for (int c = 0; c < 3; ++c) {
    const float under = (&panel.r)[c];
    tinted[c] = static_cast<int>(std::lround(((&fill.r)[c] * fill.a + under * (1 - fill.a)) * 255));
    plain[c] = static_cast<int>(std::lround(under * 255));
  }
  frame();
  expect_colour(pixel(0.25f, 0.5f), tinted, "the panel under the fill");
  flash.set_active(false);
  frame();
  expect_colour(pixel(0.25f, 0.5f), plain, "the panel once the fill is gone");
  flash.set_active(true);
  frame();
  expect_colour(pixel(0.25f, 0.5f), tinted, "the panel under the fill again");
}

TEST_F(gl_renderer_test, a_sprite_over_a_camera_picture_in_one_pass_matches_blending_it_over) {
  vx::camera& feed = add_camera("feed", {100, 0, -10});
  feed.target_texture = "test/view";
  feed.clear_colour = {0.1f, 0.3f, 0.9f, 1};
  quad({100.5f, 0.5f, 0}, 2, {1, 0.5f, 0, 1});
  // A sprite of every kind of texel: clear, solid, half see-through, in several colours.
  auto ring = std::make_shared<vx::texture>();
  ring->width = ring->height = 4;
  ring->smooth = true;
  ring->repeat = false;
  for (int i = 0; i < 16; ++i)
    for (int c : {i * 17, 255 - i * 13, (i * 71) % 256, i % 4 == 0 ? 0 : i % 4 == 1 ? 255 : i * 16})
      ring->pixels.push_back(static_cast<unsigned char>(c));
  vx::assets().add("texture:test/ring", ring);

  vx::game_object& root = world.create_object("canvas");
  root.add_component<vx::canvas>();
  for (const char* sprite : {"test/view", "test/ring"}) {
    vx::game_object& o = world.create_object(sprite, &root.transform());
    auto& r = o.add_component<vx::rect_transform>();
    r.anchor_min = {0, 0};
    r.anchor_max = {1, 1};
    o.add_component<vx::ui_image>().sprite = sprite;
  }
  vx::gl_ui_renderer ui;
  const auto frame = [&](bool merged) {
    ui.merge_layers(merged);
    ui.prepare(world);
    draw();
    ui.draw(world, side, side);
    std::vector<unsigned char> pixels(side * side * 4);
    glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  };
  frame(true);  // shows the render target, so its camera draws from the next frame on
  const std::vector<unsigned char> one_pass = frame(true), two_passes = frame(false);
  int largest = 0, differing = 0;
  for (size_t i = 0; i < one_pass.size(); ++i) {
    largest = std::max(largest, std::abs(one_pass[i] - two_passes[i]));
    differing += one_pass[i] != two_passes[i];
  }
  EXPECT_LE(largest, 1) << "rounding the picture to 8 bits before blending moves a channel by one at most";
  EXPECT_LT(differing, static_cast<int>(one_pass.size()) / 4);
  EXPECT_NE(std::set<unsigned char>(one_pass.begin(), one_pass.end()).size(), 1u) << "something was drawn";
}

}  // namespace
