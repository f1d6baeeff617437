// The triangles of a runtime's UI, in screen pixels (origin bottom left), built without GL so the
// drawing rules can be checked headless: images as tinted quads clipped to their fill, radial fills as
// fans, sprites textured, pressed buttons darker, text laid out from the glyph atlas inside its rectangle.
// Triangles come in batches, one per run of the same texture, so drawing them in order keeps the layering.
#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/asset.h"
#include "engine/math/vec.h"
#include "engine/render/screen_tint.h"
#include "engine/render/texture.h"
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

/// A run of consecutive vertices drawn with one texture.
struct ui_batch {
  /// The sprite's texture; empty for the glyph atlas (text and plain rectangles).
  asset_ref<texture> sprite;
  size_t first = 0, count = 0;
  /// Every vertex of the batch is fully opaque.
  bool opaque = true;
  /// The camera picture a sprite lies over exactly: the shader lays the sprite over it, so the pair
  /// comes out opaque in one pass instead of a picture and then a blended sprite over it.
  asset_ref<texture> under;
  /// Plain rectangles and fills, whose colour is all there is: drawn without reading a texture.
  bool plain = false;
  /// The see-through full-screen fills added after the batch, which its pixels take on as they are drawn.
  screen_tint tint;
  /// Every quad shows its sprite at least at the sprite's own size, so no smaller mip level is ever read.
  bool magnified = true;
};

/// Triangles, three vertices each, in drawing order.
class ui_mesh {
 public:
  explicit ui_mesh(glyph_atlas& atlas) : atlas_(atlas) {}

  /// Every enabled root canvas of `world`, back to front, each element's image before its text; then
  /// batches regrouped where that changes nothing on screen (see regroup).
  void build(runtime& world);
  /// One image with its fill, darkened when its button is pressed; a sprite is drawn textured (a plain
  /// rectangle when it names no texture), and a render target it shows is reported to the render registry.
  void add_image(const ui_image& image);
  /// One label, aligned inside its element.
  void add_text(const ui_text& text);
  /// A solid quad.
  void add_rect(rect r, color c);

  const std::vector<ui_vertex>& vertices() const { return vertices_; }
  /// The vertices split by texture, in drawing order; together they cover vertices() exactly.
  const std::vector<ui_batch>& batches() const { return batches_; }
  /// Whether a whole sprite over the whole camera picture drawn just before it is drawn with it in one
  /// pass (the default); off, they are two quads, the sprite blended over the picture. The picture is
  /// the same either way.
  bool merge_layers = true;

  /// The colour of the last opaque plain image over the whole screen, if one was added. It hides the scene
  /// and everything added before it, so those are dropped and it is drawn as a clear to that colour
  /// before the vertices: a full-screen blended quad is a heavy load for a software rasterizer. For the
  /// same reason a see-through plain image over the whole screen is no quad either: the batches added
  /// before it, the cover and (through the render registry) the screen cameras' pictures take it on as
  /// a tint.
  const std::optional<color>& cover() const { return cover_; }
  void clear() {
    vertices_.clear();
    batches_.clear();
    cover_.reset();
    last_picture_.reset();
  }

 private:
  glyph_atlas& atlas_;
  std::vector<ui_vertex> vertices_;
  std::vector<ui_batch> batches_;
  std::optional<color> cover_;
  /// The whole camera picture, in plain white, that the last image drew as the last quad.
  struct picture_quad {
    rect area;
    size_t first = 0;
    asset_ref<texture> picture;
  };
  std::optional<picture_quad> last_picture_;

  /// Makes the following vertices use `sprite` (empty: the glyph atlas, or no texture at all when
  /// `plain`), starting a batch when either changes.
  void use(const asset_ref<texture>& sprite, bool plain = false, const asset_ref<texture>& under = {});
  /// Takes back the camera picture quad added last when it covers exactly `area`, and returns its
  /// texture (empty when there is none to take).
  asset_ref<texture> take_back_picture(rect area);
  /// Moves each batch back to join the last earlier batch drawn the same way, when it overlaps none of
  /// the batches between them: the layering of overlapping pixels stays, and a row of buttons with
  /// their labels is two batches instead of two a button. Every batch costs a software rasterizer a
  /// state change.
  void regroup();
  /// Tints everything added so far with `fill`, which lies over the whole screen.
  void tint_all(color fill, runtime& world);
  /// `textured` maps the sprite over `r`; otherwise every corner samples the atlas's opaque texel.
  void add_radial(rect r, float start_degrees, float sweep_degrees, color c, bool textured);
  void add_quad(rect r, rect uv, color c);
  void add_vertex(vec2 p, vec2 uv, color c);
};

}  // namespace vx::ui_gl
