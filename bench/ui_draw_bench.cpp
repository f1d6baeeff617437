// GPU cost of the UI pass on the machine's GL (Mesa's software rasterizer where there is no GPU): the
// scope as the player sees it through the rifle, a black surround, the scope camera's picture and the
// reticle over it at 1280x720, each frame drawn and finished, run with the reticle laid over the picture
// in one pass and blended over it in a second, so what the one pass saves is a ratio from one run; and
// the mission's buttons with their labels. Skipped when no GL 3.3 context can be made.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/screen.h"
#include "engine/ui/backend_gl/ui_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace {

constexpr int width = 1280, height = 720;

// A hidden window on SDL's offscreen driver, kept for the whole run.
SDL_Window* offscreen_window(std::string& why) {
  static SDL_Window* window = [&]() -> SDL_Window* {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* w = SDL_CreateWindow("ui_draw_bench", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (w && !SDL_GL_CreateContext(w)) w = nullptr;
    return w;
  }();
  if (!window) why = SDL_GetError();
  return window;
}

// A full-screen image under the canvas of `root`.
vx::ui_image& full_screen_image(vx::runtime& world, vx::game_object& root, const std::string& sprite) {
  vx::game_object& o = world.create_object(sprite.empty() ? "surround" : sprite, &root.transform());
  auto& r = o.add_component<vx::rect_transform>();
  r.anchor_min = {0, 0};
  r.anchor_max = {1, 1};
  auto& image = o.add_component<vx::ui_image>();
  image.sprite = sprite;
  image.preserve_aspect = !sprite.empty();
  return image;
}

// One frame of the UI, drawn and finished; its own function so an instruction counter can be pointed at
// it (valgrind --tool=callgrind --toggle-collect='*ui_frame*', with LP_NUM_THREADS=0).
[[gnu::noinline]] void ui_frame(vx::gl_ui_renderer& ui, vx::runtime& world) {
  ui.draw(world, width, height);
  glFinish();
}

// Draws the frames the benchmark asks for, after warm-up frames in which shaders compile and textures
// upload.
void time_frames(benchmark::State& state, vx::runtime& world, vx::gl_ui_renderer& ui) {
  for (int warm_up = 0; warm_up < 10; ++warm_up) ui.draw(world, width, height);
  glFinish();
  for (auto _ : state) ui_frame(ui, world);
}

// A context for the benchmark, or the benchmark skipped.
bool have_gl(benchmark::State& state) {
  std::string why;
  if (offscreen_window(why)) {
    vx::screen::set_size(width, height);
    return true;
  }
  state.SkipWithError(("no GL 3.3 context: " + why).c_str());
  return false;
}

void scope_ui(benchmark::State& state) {
  if (!have_gl(state)) return;
  vx::runtime world;
  vx::game_object& root = world.create_object("scope_overlay");
  root.add_component<vx::canvas>();
  full_screen_image(world, root, "").tint = {0, 0, 0, 1};
  full_screen_image(world, root, "scope_view");
  full_screen_image(world, root, "ui/scope_overlay");
  vx::gl_ui_renderer ui;
  ui.merge_layers(state.range(0) != 0);
  time_frames(state, world, ui);
  state.SetLabel(state.range(0) ? "merged" : "two passes");
}
BENCHMARK(scope_ui)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Twelve see-through buttons, each with its label after it, as the mission's controls are laid out.
void hud_ui(benchmark::State& state) {
  if (!have_gl(state)) return;
  vx::runtime world;
  vx::game_object& root = world.create_object("hud");
  root.add_component<vx::canvas>();
  for (int i = 0; i < 12; ++i) {
    vx::game_object& button = world.create_object("button", &root.transform());
    auto& r = button.add_component<vx::rect_transform>();
    r.anchor_min = r.anchor_max = r.pivot = {0, 0};
    r.anchored_position = {20.0f + float(i % 6) * 200, 20.0f + float(i / 6) * 300};
    r.size_delta = {150, 100};
    button.add_component<vx::ui_image>().tint = {0.2f, 0.3f, 0.6f, 0.8f};
    auto& label = button.add_component<vx::ui_text>();
    label.text = "FIRE 12";
    label.font_size = 24;
  }
  vx::gl_ui_renderer ui;
  time_frames(state, world, ui);
}
BENCHMARK(hud_ui)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
