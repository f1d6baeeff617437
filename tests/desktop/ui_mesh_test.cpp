// The UI pass's geometry, checked without a display: fills cover the right share of their image,
// pressed buttons darken, canvases stack by sort order, and text (CJK included) sits where its
// alignment puts it; a missing font leaves text out and says so once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/screen.h"
#include "engine/ui/backend_gl/glyph_atlas.h"
#include "engine/ui/backend_gl/ui_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace vx::ui_gl {
namespace {

// Lays out a small scene at 1280x720, has the mesh turn it into triangles, and measures those
// triangles, so no window or graphics context is needed. A test adds elements, each under a canvas
// of its own, puts images, text or a button on them, then calls build() and reads vertices or
// batches. gtest makes a fresh fixture for each test, but a loop inside one test keeps its objects
// and must reset or deactivate them itself. Text tests skip when the atlas finds no font.
class UiMeshTest : public testing::Test {
 protected:
  UiMeshTest() { screen::set_size(1280, 720); }

  /// A root canvas of that sort order with one element at `area` (pixels at 1280x720).
  game_object& element(rect area, int sort_order = 0) {
    game_object& root = world.create_object("canvas");
    root.add_component<canvas>().sort_order = sort_order;
    game_object& o = world.create_object("element", &root.transform());
    auto& r = o.add_component<rect_transform>();
    // With both anchors and the pivot in the parent's minimum corner, the position is the
    // element's own minimum corner and the size delta is its full size: {{100, 100}, {400, 200}}
    // becomes position (100, 100) and size 300 x 100.
    r.anchor_min = r.anchor_max = r.pivot = {0, 0};
    r.anchored_position = area.min;
    r.size_delta = area.size();
    return o;
  }
  // Hands out the mesh's own vertices rather than a copy, so a reference kept from one call shows
  // other contents after the next; read it before building again.
  const std::vector<ui_vertex>& build() {
    mesh.clear();
    mesh.build(world);
    return mesh.vertices();
  }

  runtime world;
  glyph_atlas atlas;
  // Must stay declared after the atlas it is constructed with, since members are initialised in
  // declaration order.
  ui_mesh mesh{atlas};
};

// Starts inside out so that the first vertex sets every side. An empty list stays inside out and
// would pass the "within the image" checks below; the area check is what catches a fill that drew
// nothing.
rect bounds(const std::vector<ui_vertex>& v) {
  rect b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (const ui_vertex& p : v)
    b = {{std::min(b.min.x, p.x), std::min(b.min.y, p.y)}, {std::max(b.max.x, p.x), std::max(b.max.y, p.y)}};
  return b;
}

// Sums half the absolute cross product of each vertex triple, so winding does not matter and
// overlapping triangles count twice. A 75 x 100 bar is two triangles of 3750, together 7500.
float area(const std::vector<ui_vertex>& v) {
  float sum = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3)
    sum += std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) / 2;
  return sum;
}

TEST_F(UiMeshTest, FillsCoverTheirShareOfTheImage) {
  // 300 x 100: a radial sweep is measured as if the image were square, so each eighth of a turn ends
  // in a corner or an edge middle and fills an eighth of the image.
  const rect at{{100, 100}, {400, 200}};
  auto& image = element(at).add_component<ui_image>();
  struct fill_case {
    image_fill method;
    int origin;
    float amount;
  };
  for (fill_case f : {fill_case{image_fill::horizontal, 0, 0.25f},
                      {image_fill::vertical, 1, 0.6f},
                      {image_fill::radial360, 0, 0.125f},
                      {image_fill::radial360, 2, 0.375f},
                      {image_fill::radial360, 3, 0.875f},
                      {image_fill::radial360, 1, 0.5f},
                      {image_fill::none, 0, 0.3f}}) {
    image.set_fill_method(f.method);
    image.fill_origin = f.origin;
    image.set_fill_amount(f.amount);
    // An image without a fill method ignores its amount: 0.3 still covers all 30000 square pixels,
    // while a horizontal 0.25 covers 7500.
    const float share = f.method == image_fill::none ? 1 : f.amount;
    const auto& v = build();
    SCOPED_TRACE(testing::Message() << static_cast<int>(f.method) << " origin " << f.origin << " amount " << f.amount);
    EXPECT_NEAR(area(v), at.width() * at.height() * share, 1.0f);
    // The right area could still lie in the wrong place, so the shape must also stay inside the
    // image.
    const rect b = bounds(v);
    EXPECT_GE(b.min.x, at.min.x - 1e-3f);
    EXPECT_LE(b.max.x, at.max.x + 1e-3f);
    EXPECT_GE(b.min.y, at.min.y - 1e-3f);
    EXPECT_LE(b.max.y, at.max.y + 1e-3f);
  }
  // The last case left the origin at 0, the left edge, so the bar ends at 100 + 0.25 * 300 = 175.
  image.set_fill_method(image_fill::horizontal);
  image.set_fill_amount(0.25f);
  EXPECT_NEAR(bounds(build()).max.x, 175, 1e-3f) << "a left-origin bar grows from the left edge";
}

TEST_F(UiMeshTest, PressedButtonDarkensAndCanvasesStackBySortOrder) {
  // Created first but sorted last, so creation order alone cannot produce the expected result.
  game_object& top = element({{0, 0}, {50, 50}}, 5);
  top.add_component<ui_image>().tint = {0, 0, 1, 0.5f};
  game_object& below = element({{0, 0}, {50, 50}}, -1);
  below.add_component<ui_image>().tint = {1, 1, 1, 1};
  auto& button = below.add_component<ui_button>();
  const auto& v = build();
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v.front().r, 1) << "the lower sort order is drawn first";
  EXPECT_EQ(v.back().b, 1);
  EXPECT_EQ(v.back().a, 0.5f) << "alpha passes through for blending";

  pointer_event press{};
  button.on_pointer_down(press);
  ASSERT_TRUE(button.pressed());
  // The image's red is 1, so the shade itself comes out as the vertex colour.
  EXPECT_FLOAT_EQ(build().front().r, pressed_shade);
}

// Text reads the glyph atlas while plain panels read no texture, so they keep batches of their own. A
// panel over the text must be drawn after it; a panel clear of it joins the first panel's batch, as
// drawing it earlier changes no pixel.
TEST_F(UiMeshTest, TextAndPlainPanelsBatchApartAndJoinTheirKindWhereNothingBetweenOverlaps) {
  if (!atlas.has_font()) GTEST_SKIP() << "DroidSansFallback is not installed; text is not drawn without it";
  struct panel_case {
    const char* name;
    rect second_panel;
    std::vector<bool> plain_batches;
  } const cases[] = {
      {"over the text", {{0, 0}, {200, 40}}, {true, false, true}},
      {"clear of the text", {{0, 50}, {200, 90}}, {true, false}},
  };
  for (const panel_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Objects of the previous case stay in the world; left active, they would add batches of their
    // own.
    for (rect_transform* r : world.find_objects_of_type<rect_transform>()) r->object().set_active(false);
    game_object& panel = element({{0, 0}, {200, 40}});
    panel.add_component<ui_image>();
    game_object& text = world.create_object("label", &panel.transform());
    auto& fill = text.add_component<rect_transform>();
    // Anchors on opposite corners with no size delta stretch the label over the whole panel.
    fill.anchor_min = {0, 0};
    fill.anchor_max = {1, 1};
    fill.size_delta = {0, 0};
    text.add_component<ui_text>().text = "KILLS";
    // This panel hangs under a second canvas, so in the clear case the shared batch spans two
    // canvases.
    element(c.second_panel).add_component<ui_image>().tint.a = 0.5f;
    build();
    std::vector<bool> plain;
    for (const ui_batch& b : mesh.batches()) plain.push_back(b.plain);
    EXPECT_EQ(plain, c.plain_batches);
    // With six vertices per panel and five glyph quads, the case over the text has batches
    // starting at 0, 6 and 36 and ending at 42.
    size_t next = 0;
    for (const ui_batch& b : mesh.batches()) {
      EXPECT_EQ(b.first, next) << "regrouped batches still cover the vertices in order";
      next += b.count;
    }
    EXPECT_EQ(next, mesh.vertices().size());
  }
}

TEST_F(UiMeshTest, TextSitsWhereItsAlignmentPutsIt) {
  if (!atlas.has_font()) GTEST_SKIP() << "DroidSansFallback is not installed; text is not drawn without it";
  const rect at{{200, 200}, {600, 400}};
  auto& label = element(at).add_component<ui_text>();
  label.text = "射击 go";  // CJK and Latin from the one font
  label.font_size = 32;
  for (text_alignment a : {text_alignment::upper_left, text_alignment::middle_center, text_alignment::lower_right}) {
    label.set_alignment(a);
    const auto& v = build();
    SCOPED_TRACE(static_cast<int>(a));
    ASSERT_EQ(v.size(), 4u * 6u) << "one quad per visible glyph, none for the space";
    const rect b = bounds(v);
    EXPECT_GT(b.height(), 16) << "32-pixel CJK glyphs are tall";
    const vec2 p = label.alignment_point();
    // Slack is the room left around the text, and the alignment point is the share of it that goes
    // before the text: 300 spare pixels at 0.5 give an offset of 150.
    const vec2 slack = at.size() - b.size();
    const vec2 offset = b.min - at.min;
    EXPECT_NEAR(offset.x, slack.x * p.x, 6) << "horizontal placement";
    EXPECT_NEAR(offset.y, slack.y * p.y, 10) << "vertical placement (glyphs sit inside the line's ascent and descent)";
  }
}

TEST(GlyphAtlas, DecodesUtf8AndSurvivesBrokenBytes) {
  struct utf8_case {
    std::string in;
    std::u32string out;
  };
  // A broken sequence costs one replacement character for its lead byte, and decoding resumes at
  // the very next byte, so the "a" after a lone \xc3 survives. The literals are split because "a"
  // is a hex digit and would otherwise extend the escape.
  for (const utf8_case& c : {utf8_case{"ab", U"ab"},
                             {"\xc3\xa9", U"\u00e9"},
                             {"\xe5\xb0\x84", U"\u5c04"},
                             {"\xf0\x9f\x8e\xaf", U"\U0001f3af"},
                             {"\xe5\xb0", U"\ufffd\ufffd"},
                             {"\xff"
                              "a",
                              U"\ufffda"},
                             {"\xc3"
                              "a",
                              U"\ufffda"}})
    EXPECT_EQ(decode_utf8(c.in), c.out) << c.in;
}

TEST(GlyphAtlas, WithoutAFontTextIsLeftOutAndReportedOnce) {
  // Capturing starts before the atlas exists, so warnings from loading and from the failed lookup
  // are counted together.
  log_capture logs;
  glyph_atlas none({"/nonexistent/DroidSansFallbackFull.ttf"});
  EXPECT_FALSE(none.has_font());
  EXPECT_EQ(none.find(U'A', 20), nullptr);
  EXPECT_EQ(logs.count(log_level::warning), 1);
  EXPECT_TRUE(logs.contains("DroidSansFallback", log_level::warning));
}

TEST(GlyphAtlas, CachesGlyphsByCodePointAndSize) {
  glyph_atlas atlas;
  if (!atlas.has_font()) GTEST_SKIP() << "DroidSansFallback is not installed";
  const glyph* a = atlas.find(U'\u5c04', 24);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(atlas.find(U'\u5c04', 24), a);
  const glyph* big = atlas.find(U'\u5c04', 48);
  ASSERT_NE(big, nullptr);
  // Reads the first glyph after another was added, so the atlas has to keep earlier glyph pointers
  // valid as it grows.
  EXPECT_GT(big->height, a->height);
  EXPECT_FALSE(big->atlas_x == a->atlas_x && big->atlas_y == a->atlas_y) << "two sizes, two bitmaps";
  // Rasterising the two sizes came before this, so the flag is reset to make it speak for the
  // repeated lookup alone.
  atlas.clear_dirty();
  atlas.find(U'\u5c04', 24);
  EXPECT_FALSE(atlas.dirty()) << "a cached glyph is not rasterised again";
}

}  // namespace
}  // namespace vx::ui_gl
