// The triangles of a runtime's UI, in screen pixels (origin bottom left), built without GL so the
// drawing rules can be checked headless: images as tinted quads clipped to their fill, radial fills as
// fans, pressed buttons darker, text laid out from the glyph atlas inside its rectangle.
#pragma once
#include <vector>

#include "engine/math/vec.h"
#include "engine/ui/rect.h"

namespace vx {
class runtime;
class ui_image;
class ui_text;
}  // namespace vx

namespace vx::ui_gl {

class glyph_atlas;

/// How much a pressed button's image is darkened (its colour is multiplied by this).
inline constexpr float pressed_shade = 0.8f;

/// One corner of a triangle: position in pixels, atlas coordinates 0..1, straight (not premultiplied) colour.
struct ui_vertex {
  float x, y, u, v, r, g, b, a;
};

/// Triangles, three vertices each, in drawing order.
class ui_mesh {
 public:
  explicit ui_mesh(glyph_atlas& atlas) : atlas_(atlas) {}

  /// Every enabled root canvas of `world`, back to front, each element's image before its text.
  void build(runtime& world);
  /// One image with its fill, darkened when its button is pressed.
  void add_image(const ui_image& image);
  /// One label, aligned inside its element.
  void add_text(const ui_text& text);
  /// A solid quad.
  void add_rect(rect r, color c);

  const std::vector<ui_vertex>& vertices() const { return vertices_; }
  void clear() { vertices_.clear(); }

 private:
  glyph_atlas& atlas_;
  std::vector<ui_vertex> vertices_;

  void add_radial(rect r, float start_degrees, float sweep_degrees, color c);
  void add_quad(rect r, rect uv, color c);
  void add_vertex(vec2 p, vec2 uv, color c);
};

}  // namespace vx::ui_gl
