// The OpenGL 3.3 core renderer of the desktop player: draws every enabled camera of a runtime (render
// target cameras into their textures, then the screen cameras in depth order) with textured, instanced
// mesh renderers, one directional light, ambient light, fog and a flat sky colour.
#pragma once
#include <memory>

namespace vx {

class runtime;

/// Draws runtimes into the current GL context. Make it after the context exists and drop it before the
/// context goes; it keeps the meshes it uploaded until then.
class gl_renderer {
 public:
  /// Compiles the shaders; throws std::runtime_error with the GL log when they do not build.
  gl_renderer();
  ~gl_renderer();
  gl_renderer(const gl_renderer&) = delete;
  gl_renderer& operator=(const gl_renderer&) = delete;

  /// Draws the cameras of `world`, the screen ones into the framebuffer of `width` x `height` pixels;
  /// with no screen camera it clears to the sky colour only. Cameras with a target texture draw only
  /// when the texture was shown (render_registry::texture_shown) since the last draw.
  void draw(runtime& world, int width, int height);

  /// Number of draw calls (instanced draws, over every camera) the last draw() issued.
  int last_draw_calls() const;

 private:
  struct state;
  std::unique_ptr<state> state_;
};

}  // namespace vx
