// The windowed run: SDL2 window and GL context, events turned into injected input, the engine stepped
// with the real frame time, and each frame drawn by the GL renderer with the UI over it.
#include "app/desktop.h"

#include <SDL.h>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "app/console.h"
#include "app/frame_stats.h"
#include "app/screen_report.h"
#include "app/sdl_keys.h"
#include "app/session.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/backend_openal/openal_backend.h"
#include "engine/content/content_error.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/platform/backend_sdl/clipboard_share_plugin.h"
#include "engine/platform/thread_placement.h"
#include "engine/render/backend_gl/gl_renderer.h"
#include "engine/render/backend_gl/screenshot.h"
#include "engine/render/screen.h"
#include "engine/ui/backend_gl/ui_renderer.h"

namespace app {
namespace {

constexpr int default_width = 1280;
constexpr int default_height = 720;

// VANTORIX_GL=es asks for an OpenGL ES 3.0 context, the kind phones have, instead of desktop GL 3.3 core;
// the renderer's shaders and calls serve both.
bool wants_gl_es() {
  const char* choice = std::getenv("VANTORIX_GL");
  return choice && std::string_view(choice) == "es";
}

// Owns SDL's video subsystem, one window and its GL context; releases them in the right order.
class gl_window {
 public:
  gl_window(int width, int height, bool hidden) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
      throw std::runtime_error(std::string("SDL cannot start video: ") + SDL_GetError());
    const bool es = wants_gl_es();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow("Vantorix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) fail("SDL cannot open a window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) fail(es ? "SDL cannot make an OpenGL ES 3.0 context" : "SDL cannot make an OpenGL 3.3 core context");
    // Mesa's software rasterizer wakes all its workers at once for each batch of drawing, and Linux tends
    // to queue them on the core that woke them while another core idles until the next scheduler tick
    // (on two cores, a fifth of the time); with a core each they all draw.
    vx::spread_threads_named("llvmpipe-");
  }
  ~gl_window() { release(); }
  gl_window(const gl_window&) = delete;
  gl_window& operator=(const gl_window&) = delete;

  SDL_Window* get() const { return window_; }
  /// The drawable size in pixels (differs from the window size on high-dpi screens).
  void drawable_size(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

 private:
  [[noreturn]] void fail(const char* what) {
    std::string message = std::string(what) + ": " + SDL_GetError();
    release();
    throw std::runtime_error(message);
  }
  void release() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

// Turns SDL events into the engine's injected input, in pixels from the bottom left of the drawable.
// While the bot plays, the player's own keys, mouse and fingers are left out so they cannot fight it;
// closing, resizing and F11 still work.
class event_pump {
 public:
  event_pump(gl_window& window, vx::input_system& input, bool forward_input = true)
      : window_(window), input_(input), forward_input_(forward_input) {}

  /// Handles the waiting events; false once the window was closed.
  bool pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) return false;
      handle(e);
    }
    return true;
  }

 private:
  void handle(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
      return;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
      if (!e.key.repeat) toggle_fullscreen();
      return;
    }
    if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_F11) return;
    if (forward_input_) forward(e);
  }

  void forward(const SDL_Event& e) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: key(e.key); break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input_.inject_mouse_move(pixel(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: button(e.button); break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID)
          input_.inject_mouse_scroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: finger(e.tfinger); break;
      default: break;
    }
  }

  void resized() {
    int w = 0, h = 0;
    window_.drawable_size(w, h);
    vx::screen::set_size(w, h);
  }

  void key(const SDL_KeyboardEvent& k) {
    vx::key code = key_of(k.keysym.sym);
    if (code != vx::key::none) input_.inject_key(code, k.type == SDL_KEYDOWN);
  }

  void toggle_fullscreen() {
    const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    resized();
  }

  void button(const SDL_MouseButtonEvent& b) {
    if (b.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a finger; the finger events carry it
    vx::mouse_button which = b.button == SDL_BUTTON_RIGHT    ? vx::mouse_button::right
                             : b.button == SDL_BUTTON_MIDDLE ? vx::mouse_button::middle
                                                             : vx::mouse_button::left;
    if (which == vx::mouse_button::left) left_held_ = b.type == SDL_MOUSEBUTTONDOWN;
    input_.inject_mouse_button(which, b.type == SDL_MOUSEBUTTONDOWN, pixel(b.x, b.y));
  }

  void finger(const SDL_TouchFingerEvent& f) {
    int w = 0, h = 0;
    window_.drawable_size(w, h);
    const vx::vec2 at{f.x * static_cast<float>(w), (1.0f - f.y) * static_cast<float>(h)};
    if (f.type == SDL_FINGERDOWN) {
      const int id = free_finger();
      fingers_[f.fingerId] = id;
      input_.inject_touch(id, vx::touch_phase::began, at);
      return;
    }
    auto it = fingers_.find(f.fingerId);
    if (it == fingers_.end()) return;
    if (f.type == SDL_FINGERMOTION) {
      input_.inject_touch(it->second, vx::touch_phase::moved, at);
    } else {
      input_.inject_touch(it->second, vx::touch_phase::ended, at);
      fingers_.erase(it);
    }
  }

  // The lowest finger number not in use; 0 stays with the mouse while its left button is held.
  int free_finger() const {
    for (int id = left_held_ ? 1 : 0;; ++id) {
      bool used = false;
      for (const auto& [sdl_id, ours] : fingers_) used = used || ours == id;
      if (!used) return id;
    }
  }

  vx::vec2 pixel(int x, int y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    window_.drawable_size(dw, dh);
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(dh) - (static_cast<float>(y) + 0.5f) * sy};
  }

  gl_window& window_;
  vx::input_system& input_;
  bool forward_input_;
  std::map<SDL_FingerID, int> fingers_;
  bool left_held_ = false;
};

// The scene, then its canvases over it.
struct frame_drawer {
  vx::gl_renderer scene;
  vx::gl_ui_renderer ui;
  void draw(vx::runtime& world, int w, int h) {
    ui.prepare(world);  // first, so a scope view shown this frame is drawn this frame
    scene.draw(world, w, h);
    ui.draw(world, w, h);
  }
  /// The 3D pass's draw calls (the UI adds one batch when it shows anything).
  int last_draw_calls() const { return scene.last_draw_calls(); }
};

// --screenshot: fixed 1/60 s frames (or the bot's game) in a hidden window, then the last frame saved.
int take_screenshot(const options& opts, gl_window& window, session& run, frame_drawer& renderer) {
  int w = 0, h = 0;
  window.drawable_size(w, h);
  vx::screen::set_size(w, h);
  const int frames = opts.frames > 0 ? opts.frames : 1;
  const Uint64 started = SDL_GetPerformanceCounter();
  if (opts.autoplay) {
    play_mission(run, frames);
    renderer.draw(run.world(), w, h);
  } else {
    for (int i = 0; i < frames; ++i) {
      run.step();
      renderer.draw(run.world(), w, h);
      // Presenting lets the driver retire the frame; the last one stays in the back buffer to be read.
      if (i + 1 < frames) SDL_GL_SwapWindow(window.get());
    }
  }
  vx::save_screenshot(*opts.screenshot, w, h);
  const double seconds =
      static_cast<double>(SDL_GetPerformanceCounter() - started) / static_cast<double>(SDL_GetPerformanceFrequency());
  nlohmann::json line = {
      {"screenshot", *opts.screenshot},           {"width", w},       {"height", h},
      {"draw_calls", renderer.last_draw_calls()}, {"frames", frames}, {"seconds", std::round(seconds * 1000) / 1000}};
  line.update(screen_report(run.world(), w, h));
  std::printf("%s\n", line.dump().c_str());
  return 0;
}

// The bot at the controls in a shown window: every frame it steps is drawn, and closing the window ends
// the game early. Prints the bot's outcome line as the headless bot does.
int play_bot(const options& opts, gl_window& window, session& run, frame_drawer& renderer) {
  event_pump events(window, run.world().service<vx::input_system>(), false);
  auto show_frame = [&] {
    if (!events.pump() || vx::application::quit_requested()) return false;
    int w = 0, h = 0;
    window.drawable_size(w, h);
    renderer.draw(run.world(), w, h);
    SDL_GL_SwapWindow(window.get());
    return true;
  };
  const int last = opts.last_level.value_or(opts.level.value_or(1));
  for (const autoplay_outcome& outcome : play_levels(run, last, autoplay_frame_limit(opts), show_frame))
    std::printf("%s\n", to_json(outcome).dump().c_str());
  return run.exit_status();
}

// --script with --window: the console steps the frames, and each one is drawn and presented as it is
// stepped, with the window's events pumped (the player's own input is left out, so it cannot disturb the
// script). The hook lives as long as `run`, which is gone once the script has ended.
int run_console_window(const options& opts, gl_window& window, session& run, frame_drawer& renderer) {
  event_pump events(window, run.world().service<vx::input_system>(), false);
  bool open = true;
  run.add_after_frame([&](session&) {
    open = open && events.pump() && !vx::application::quit_requested();
    int w = 0, h = 0;
    window.drawable_size(w, h);
    renderer.draw(run.world(), w, h);
    SDL_GL_SwapWindow(window.get());
  });
  console_window console;
  console.open = [&] { return open; };
  // The last stepped frame is drawn again into the back buffer, read from there, then presented.
  console.screenshot = [&](const std::string& file, int& w, int& h) {
    window.drawable_size(w, h);
    renderer.draw(run.world(), w, h);
    vx::save_screenshot(file, w, h);
    SDL_GL_SwapWindow(window.get());
  };
  return run_script(run, opts, &console);
}

int play(gl_window& window, session& run, frame_drawer& renderer) {
  event_pump events(window, run.world().service<vx::input_system>(), run.live_input());
  int w = 0, h = 0;
  window.drawable_size(w, h);
  vx::screen::set_size(w, h);
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
  while (events.pump() && !vx::application::quit_requested()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    run.step(static_cast<float>(static_cast<double>(now - last) / ticks_per_second));
    last = now;
    window.drawable_size(w, h);
    renderer.draw(run.world(), w, h);
    SDL_GL_SwapWindow(window.get());
  }
  return 0;
}

// glibc raises its trim threshold whenever a large block comes back, so what the GL driver frees after
// compiling its shaders would stay with the process for good; a fixed threshold hands it back.
void return_freed_memory() { mallopt(M_TRIM_THRESHOLD, 128 * 1024); }

}  // namespace

bool window_available() {
  try {
    gl_window probe(1, 1, true);
    // With no display SDL falls back to drivers that draw where nobody sees; that is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
  } catch (const std::runtime_error&) {
    return false;
  }
}

int run_window(const options& opts) {
  const bool screenshot = opts.screenshot.has_value();
  return_freed_memory();
  try {
    const bool script = opts.script.has_value();
    gl_window window(default_width, default_height, screenshot);
    // Measured runs and scripts skip vsync: they show what a frame costs, not the display's refresh.
    SDL_GL_SetSwapInterval(screenshot || script || opts.stats ? 0 : 1);
    session run(opts, true);
    // In a window, a shared invitation lands on the clipboard, ready to paste.
    vx::share_plugin::install(std::make_unique<vx::clipboard_share_plugin>());
    // Screenshots and scripts stay silent; a played window sounds through OpenAL (or says once that it cannot).
    if (!screenshot && !script) run.world().service<vx::audio_system>().set_backend(vx::open_audio_output());
    int w = 0, h = 0;
    window.drawable_size(w, h);
    vx::screen::set_size(w, h);
    frame_drawer renderer;
    if (script) return run_console_window(opts, window, run, renderer);
    if (!run.load_start(opts)) return 3;
    if (screenshot) return take_screenshot(opts, window, run, renderer);
    if (opts.autoplay) return play_bot(opts, window, run, renderer);
    // The player's own build: the publisher's screens may switch the log off, as on the device.
    vx::allow_log_silencing(true);
    return play(window, run, renderer);
  } catch (const vx::content_error& e) {
    std::fprintf(stderr, "vantorix: cannot read the build's scenes: %s\n", e.what());
    return 3;
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "vantorix: %s\n", e.what());
    return 4;
  }
}

}  // namespace app
