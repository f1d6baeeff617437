// The OpenGL UI pass of the desktop player: every enabled canvas drawn over the 3D scene in one batch.
#pragma once
#include <memory>

namespace vx {

class runtime;

/// Draws a runtime's canvases into the current GL context, in pixels with the origin at the bottom
/// left. Make it after the context exists and drop it before the context goes.
class gl_ui_renderer {
 public:
  /// Compiles the shader and loads the font; throws std::runtime_error with the GL log when the shader
  /// does not build. A missing font is logged once and only text is left out.
  gl_ui_renderer();
  ~gl_ui_renderer();
  gl_ui_renderer(const gl_ui_renderer&) = delete;
  gl_ui_renderer& operator=(const gl_ui_renderer&) = delete;

  /// Lays out this frame's UI ahead of the 3D pass, so the render targets it shows (a scope view) are
  /// known to be wanted before the cameras draw; draw() lays it out itself when this was not called.
  void prepare(runtime& world);

  /// Draws the UI of `world` over whatever the framebuffer of `width` x `height` pixels holds, with
  /// blending on and depth testing off (the 3D renderer sets its own state again each frame).
  void draw(runtime& world, int width, int height);

  /// Whether a sprite over exactly a camera's picture is drawn with it in one pass (the default) or
  /// blended over it afterwards; the picture is the same either way.
  void merge_layers(bool on);

 private:
  struct state;
  std::unique_ptr<state> state_;
};

}  // namespace vx
