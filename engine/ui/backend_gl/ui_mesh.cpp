// Turning canvases into triangles: the geometry half of the GL UI renderer.
#include "engine/ui/backend_gl/ui_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string_view>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/render_registry.h"
#include "engine/render/screen.h"
#include "engine/ui/backend_gl/glyph_atlas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace vx::ui_gl {
namespace {

// Kept as a float so that dividing integer texel positions by it gives fractions rather than
// integer division.
constexpr float atlas_size = static_cast<float>(glyph_atlas::size);

// Divides without a check: callers must first rule out a zero width or height in `b`, as add_image
// does.
vec2 per_axis(vec2 a, vec2 b) { return {a.x / b.x, a.y / b.y}; }

// The largest rectangle with the texture's proportions centred inside `r`.
rect fit_aspect(rect r, const texture& t) {
  if (t.width <= 0 || t.height <= 0 || r.width() <= 0 || r.height() <= 0) return r;
  const float aspect = static_cast<float>(t.width) / static_cast<float>(t.height);
  // The tighter side decides. A 200x100 texture in a 300x300 rectangle has aspect 2, so it becomes
  // 300x150 with 75 free above and below.
  const vec2 size =
      r.width() > r.height() * aspect ? vec2{r.height() * aspect, r.height()} : vec2{r.width(), r.width() / aspect};
  const vec2 min = r.center() - size * 0.5f;
  return {min, min + size};
}

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Where a ray from the centre at that angle leaves the rectangle. Angles are measured as if the
// rectangle were square, so a sweep of an eighth always ends in a corner and fills an eighth of it.
vec2 edge_point(rect r, float degrees) {
  const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
  // Stretches the direction until its longer component is 0.5, half the unit square. The larger of
  // the two is at least about 0.7, so the division is sound. In a 200x100 rectangle at the origin,
  // 0 degrees gives (200, 50) and 45 degrees gives (200, 100).
  const float t = 0.5f / std::max(std::abs(c), std::abs(s));
  return r.min + vec2{(0.5f + c * t) * r.width(), (0.5f + s * t) * r.height()};
}

std::vector<std::u32string> split_lines(const std::u32string& text) {
  // Starts with one line, so a text of n line feeds gives n + 1 lines, and a trailing feed leaves
  // an empty last one that still counts towards the block height. Carriage returns are dropped, so
  // CRLF breaks once.
  std::vector<std::u32string> lines(1);
  for (char32_t cp : text) {
    if (cp == U'\n')
      lines.emplace_back();
    else if (cp != U'\r')
      lines.back().push_back(cp);
  }
  return lines;
}

// The smallest rectangle holding both.
rect united(rect a, rect b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

// Whether a rectangle reaches every edge of the screen.
bool covers_screen(rect r) {
  return r.min.x <= 0 && r.min.y <= 0 && r.max.x >= static_cast<float>(screen::width()) &&
         r.max.y >= static_cast<float>(screen::height());
}

// The smallest rectangle holding `count` vertices from `first` on (at least one).
rect bounds_of(const std::vector<ui_vertex>& v, size_t first, size_t count) {
  // Reads v[first] before looking at `count`, which is why regroup() skips empty batches first.
  rect r{{v[first].x, v[first].y}, {v[first].x, v[first].y}};
  for (size_t i = first; i < first + count; ++i) r = united(r, {{v[i].x, v[i].y}, {v[i].x, v[i].y}});
  return r;
}

// Whether two rectangles share any area; touching edges share none.
bool overlap(rect a, rect b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Whether two batches draw with the same program, textures and tint.
bool drawn_alike(const ui_batch& a, const ui_batch& b) {
  // `opaque` and `magnified` are left out because they don't prevent joining; regroup() combines
  // them instead.
  return a.sprite == b.sprite && a.plain == b.plain && a.under == b.under && a.tint == b.tint;
}

}  // namespace

void ui_mesh::build(runtime& world) {
  for (canvas* c : world.service<event_system>().canvases_back_to_front()) {
    for (rect_transform* element : elements_back_to_front(*c)) {
      game_object& o = element->object();
      // The image goes in before the text of the same object, so a label lies on top of its own
      // background.
      if (auto* image = o.get_component<ui_image>(); image && image->enabled()) add_image(*image);
      if (auto* text = o.get_component<ui_text>(); text && text->enabled()) add_text(*text);
    }
  }
  // Regrouping waits until everything is added, since the picture merging and the tinting rely on
  // batches still being in drawing order.
  regroup();
}

// Saves draw calls by moving a batch back into an earlier one drawn alike, provided it overlaps
// nothing it passes. With text A, a sprite and text B, B joins A if it doesn't touch the sprite,
// leaving two batches; if it does touch, all three stay, because B must be drawn after the sprite.
void ui_mesh::regroup() {
  std::vector<std::vector<size_t>> groups;  // the batches each new batch takes, in drawing order
  std::vector<ui_batch> joined;
  std::vector<rect> areas;
  for (size_t i = 0; i < batches_.size(); ++i) {
    const ui_batch& b = batches_[i];
    if (b.count == 0) continue;
    const rect area = bounds_of(vertices_, b.first, b.count);
    // Walks back from the newest group and stops at the first that is drawn alike or overlaps this
    // batch. Passing an overlapping one would swap what lies on top.
    size_t k = joined.size();
    while (k > 0 && !drawn_alike(joined[k - 1], b) && !overlap(areas[k - 1], area)) --k;
    // Reached the start, or was stopped by an overlapping batch drawn differently: this one needs
    // a draw of its own.
    if (k == 0 || !drawn_alike(joined[k - 1], b)) {
      groups.push_back({i});
      joined.push_back(b);
      areas.push_back(area);
      continue;
    }
    groups[k - 1].push_back(i);
    // A joined batch is opaque or magnified only if all its parts are.
    joined[k - 1].opaque = joined[k - 1].opaque && b.opaque;
    joined[k - 1].magnified = joined[k - 1].magnified && b.magnified;
    // The area grows to the box around all parts, which may include gaps between them; that can
    // block a later join but cannot upset the order.
    areas[k - 1] = united(areas[k - 1], area);
  }
  // Equal counts mean nothing was joined or dropped, so the old arrays already are the result.
  if (joined.size() == batches_.size()) return;
  std::vector<ui_vertex> vertices;
  vertices.reserve(vertices_.size());
  for (size_t g = 0; g < groups.size(); ++g) {
    // Parts of a group may lie apart in the old vertex array, so they are copied next to each
    // other and the range is rewritten to match.
    joined[g].first = vertices.size();
    for (size_t part : groups[g]) {
      const auto from = vertices_.begin() + static_cast<std::ptrdiff_t>(batches_[part].first);
      vertices.insert(vertices.end(), from, from + static_cast<std::ptrdiff_t>(batches_[part].count));
    }
    joined[g].count = vertices.size() - joined[g].first;
  }
  vertices_ = std::move(vertices);
  batches_ = std::move(joined);
}

void ui_mesh::add_image(const ui_image& image) {
  // The remembered picture is taken out at once, so every early return below leaves none; it is
  // only put back for the merge attempt.
  const std::optional<picture_quad> picture_below = std::exchange(last_picture_, std::nullopt);
  color c = image.tint;
  const auto* button = image.object().get_component<ui_button>();
  if (button && button->enabled() && button->pressed()) {
    // Only the colour darkens; alpha stays, so a pressed button is as see-through as before.
    c.r *= pressed_shade;
    c.g *= pressed_shade;
    c.b *= pressed_shade;
  }
  if (c.a <= 0 || image.fill_amount() <= 0) return;
  const auto* element = image.object().get_component<rect_transform>();
  if (!element) return;
  // An empty or unloadable sprite name gives an empty ref, and the image is then drawn as a plain
  // coloured rectangle.
  const asset_ref<texture> sprite = find_texture(image.sprite);
  rect whole = element->screen_rect();
  if (sprite && image.preserve_aspect) whole = fit_aspect(whole, *sprite);
  if (whole.width() <= 0 || whole.height() <= 0) return;
  // The camera feeding a render target draws only while the screen shows it.
  if (sprite && sprite->render_target) render_registry::of(image.world()).texture_shown(sprite.get());
  // Must come before the magnified flag is touched, so that batches_.back() is the batch this
  // image goes into.
  use(sprite, !sprite);
  // A fill shows part of the sprite on the same part of the image, so the whole image's size decides.
  const bool magnified = !sprite || (whole.width() >= static_cast<float>(sprite->width) &&
                                     whole.height() >= static_cast<float>(sprite->height));
  // One sprite drawn smaller than its texture on either axis clears the flag for the whole batch:
  // a 256x256 sprite shown at 128x300 does so.
  if (!magnified) batches_.back().magnified = false;
  if (image.fill_method() == image_fill::radial360 && image.fill_amount() < 1) {
    const radial_fill fill = image.radial();
    add_radial(whole, fill.start_degrees, fill.sweep_degrees, c, bool(sprite));
    return;
  }
  const rect r = image.filled_rect(whole);
  if (r.width() <= 0 || r.height() <= 0) return;
  if (!sprite && covers_screen(r)) {
    // A see-through fill over the whole screen needs no quad: it is folded into the tint of what
    // lies below.
    if (c.a < 1) {
      tint_all(c, image.world());
      return;
    }
    render_registry::of(image.world()).screen_covered();
    // An opaque fill hides all that was added before it, so that geometry is dropped and only the
    // colour is kept in cover_. Elements added later start from an empty mesh.
    vertices_.clear();
    batches_.clear();
    cover_ = c;
    return;
  }
  if (!sprite) {
    add_rect(r, c);
    return;
  }
  if (merge_layers && r == whole && !sprite->render_target) {
    // Tries to draw this sprite and the render target picture directly beneath it as one quad. It
    // works only if both fill the same rectangle, as the merged quad has a single area and one set
    // of texture coordinates.
    last_picture_ = picture_below;
    if (asset_ref<texture> under = take_back_picture(whole)) {
      use(sprite, false, under);
      batches_.back().magnified = batches_.back().magnified && magnified;
      add_quad(whole, {{0, 0}, {1, 1}}, c);
      return;
    }
    last_picture_.reset();
  }
  // A partial bar shows the matching part of the sprite rather than squeezing all of it in.
  const vec2 size = whole.size();
  // With a whole of 0 to 200 across and a fill of 0 to 50, u runs from 0 to 0.25.
  add_quad(r, {per_axis(r.min - whole.min, size), per_axis(r.max - whole.min, size)}, c);
  // Only a full, untinted picture is remembered, because merging throws away its vertices and with
  // them any tint or partial fill. Its quad is the last six vertices.
  if (sprite->render_target && r == whole && c == color{1, 1, 1, 1})
    last_picture_ = picture_quad{whole, vertices_.size() - 6, sprite};
}

// Removes the remembered picture's quad from the mesh and returns its texture, or returns an empty
// ref if it can't be merged. The memory is cleared either way, so a picture is taken back at most
// once.
asset_ref<texture> ui_mesh::take_back_picture(rect area) {
  const std::optional<picture_quad> last = std::exchange(last_picture_, std::nullopt);
  if (!last || last->area != area) return {};
  if (!batches_.empty() && batches_.back().count == 0) batches_.pop_back();  // nothing was drawn with it
  // The quad may be cut off the end only while it is still the last thing in both arrays.
  if (batches_.empty() || batches_.back().sprite != last->picture || vertices_.size() != last->first + 6) return {};
  vertices_.resize(last->first);
  // This may leave the batch with no vertices; the next use() then removes it.
  batches_.back().count -= 6;
  return last->picture;
}

// A fan from the centre through the sweep's ends and every rectangle corner inside it, which covers
// exactly the filled part of the rectangle.
void ui_mesh::add_radial(rect r, float start_degrees, float sweep_degrees, color c, bool textured) {
  // Steps are measured from the start in the direction of the sweep, so both directions share the
  // code. Start 90 with sweep -90 puts the 45 degree corner at step 45, giving steps 0, 45, 90 and
  // two triangles.
  const float sweep = std::abs(sweep_degrees), sign = sweep_degrees < 0 ? -1.0f : 1.0f;
  std::vector<float> steps{0, sweep};
  for (float angle : {45.0f, 135.0f, 225.0f, 315.0f}) {
    float step = std::fmod((angle - start_degrees) * sign, 360.0f);
    if (step < 0) step += 360;
    // Strict comparisons leave out a corner that coincides with an end of the sweep, which would
    // only add a triangle without area.
    if (step > 0 && step < sweep) steps.push_back(step);
  }
  std::sort(steps.begin(), steps.end());
  // The middle of texel (0, 0), inside the atlas's opaque block, so an untextured fan keeps its
  // pure vertex colour.
  const vec2 white{0.5f / atlas_size, 0.5f / atlas_size};
  const auto corner = [&](vec2 p) { add_vertex(p, textured ? per_axis(p - r.min, r.size()) : white, c); };
  for (size_t i = 1; i < steps.size(); ++i) {
    corner(r.center());
    corner(edge_point(r, start_degrees + sign * steps[i - 1]));
    corner(edge_point(r, start_degrees + sign * steps[i]));
  }
}

void ui_mesh::add_text(const ui_text& text) {
  // Cleared before the early return too, so a text element always ends the chance to merge with
  // the picture below.
  last_picture_.reset();
  const auto* element = text.object().get_component<rect_transform>();
  if (!element || text.text.empty() || text.tint.a <= 0 || !atlas_.has_font()) return;
  use({});
  // Rasterises at the final on-screen size, so font size 14 at scale 1.5 asks for 21 pixels. The
  // floor of 1 matters because the atlas gives no glyph for height 0.
  const int pixels =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(text.font_size) * element->scale_factor())));
  const line_metrics m = atlas_.metrics(pixels);
  const rect area = element->screen_rect();
  const vec2 align = text.alignment_point();
  const std::vector<std::u32string> lines = split_lines(decode_utf8(text.text));
  const float block = m.line_height * static_cast<float>(lines.size());
  // y runs up, so the first line starts at the block's upper edge. In an area from 0 to 100 with a
  // block of 40, align.y of 0, 0.5 and 1 gives a top of 40, 70 and 100.
  const float top = area.min.y + block + (area.height() - block) * align.y;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The line is measured first, as its width decides where the pen starts. Both passes skip
    // glyphs that can't be had, so the measured and drawn widths agree.
    float width = 0;
    for (char32_t cp : lines[i])
      if (const glyph* g = atlas_.find(cp, pixels)) width += g->advance;
    float pen = area.min.x + (area.width() - width) * align.x;
    const float baseline = std::round(top - m.ascent - m.line_height * static_cast<float>(i));
    for (char32_t cp : lines[i]) {
      const glyph* g = atlas_.find(cp, pixels);
      if (!g) continue;
      if (g->width > 0) {
        // Only the drawn position is rounded to whole pixels; the pen keeps its fraction, so
        // rounding errors don't add up along the line.
        const vec2 at{std::round(pen + g->left), baseline + g->bottom};
        const rect quad{at, at + vec2{static_cast<float>(g->width), static_cast<float>(g->height)}};
        // The atlas stores a glyph's top row first while the screen's y runs up, so the quad's
        // lower edge takes the larger v.
        const rect uv{{g->atlas_x / atlas_size, (g->atlas_y + g->height) / atlas_size},
                      {(g->atlas_x + g->width) / atlas_size, g->atlas_y / atlas_size}};
        add_quad(quad, uv, text.tint);
      }
      pen += g->advance;
    }
  }
}

void ui_mesh::add_rect(rect r, color c) {
  last_picture_.reset();
  use({}, true);
  const vec2 white{0.5f / atlas_size, 0.5f / atlas_size};
  // Both texture corners are the same point, so the whole quad samples one opaque texel.
  add_quad(r, {white, white}, c);
}

void ui_mesh::add_quad(rect r, rect uv, color c) {
  const vec2 p[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  const vec2 t[4] = {uv.min, {uv.max.x, uv.min.y}, uv.max, {uv.min.x, uv.max.y}};
  // Two triangles sharing the diagonal from min to max. take_back_picture() counts on exactly six
  // vertices per quad.
  for (int i : {0, 1, 2, 0, 2, 3}) add_vertex(p[i], t[i], c);
}

void ui_mesh::tint_all(color fill, runtime& world) {
  last_picture_.reset();
  if (!batches_.empty() && batches_.back().count == 0) batches_.pop_back();  // nothing was drawn with it
  // Every batch so far lies under the fill and takes it into its tint, as do the cover colour and,
  // through the registry, the screen behind the UI.
  for (ui_batch& b : batches_) b.tint.cover_with(fill);
  if (cover_) {
    screen_tint over;
    over.cover_with(fill);
    cover_ = over.applied_to(*cover_);
  }
  render_registry::of(world).tint_screen(fill);
}

// Makes the last batch one that fits the given textures, continuing the current one where
// possible. A tinted batch is closed: text added after a dimming fill would otherwise be dimmed
// with the text before it.
void ui_mesh::use(const asset_ref<texture>& sprite, bool plain, const asset_ref<texture>& under) {
  if (!batches_.empty() && batches_.back().count == 0) batches_.pop_back();  // nothing was drawn with it
  // A tinted batch lies under a fill that what comes next is drawn over.
  const bool same = !batches_.empty() && batches_.back().sprite == sprite && batches_.back().plain == plain &&
                    batches_.back().under == under;
  if (same && batches_.back().tint.none()) return;
  // Starts with no vertices and as opaque; add_vertex() counts up and clears the flag at the first
  // vertex with alpha below 1.
  batches_.push_back({sprite, vertices_.size(), 0, true, under, plain});
}

void ui_mesh::add_vertex(vec2 p, vec2 uv, color c) {
  if (batches_.empty()) use({});
  vertices_.push_back({p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a});
  ++batches_.back().count;
  batches_.back().opaque = batches_.back().opaque && c.a >= 1;
}

}  // namespace vx::ui_gl
