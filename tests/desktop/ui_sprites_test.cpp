// Sprites in the UI pass, checked without a display: batches follow texture changes without reordering
// anything, sprite coordinates follow fills and kept proportions, a missing sprite falls back to a plain
// rectangle, and a render target on screen is reported so its camera draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/render_registry.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/backend_gl/glyph_atlas.h"
#include "engine/ui/backend_gl/ui_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace vx::ui_gl {
namespace {

class UiSpritesTest : public testing::Test {
 protected:
  UiSpritesTest() {
    screen::set_size(1280, 720);
    auto db = std::make_unique<asset_db>("/nonexistent");
    add_texture(*db, "wide", 4, 2, false);
    add_texture(*db, "tall", 2, 4, false);
    add_texture(*db, "view", 512, 512, true);
    install_assets(std::move(db));
    root.add_component<canvas>();
  }
  ~UiSpritesTest() override { install_assets(nullptr); }

  static void add_texture(asset_db& db, const std::string& key, int w, int h, bool render_target) {
    auto t = std::make_shared<texture>();
    t->width = w;
    t->height = h;
    t->render_target = render_target;
    if (!render_target) t->pixels.assign(static_cast<size_t>(w * h * 4), 255);
    db.add("texture:" + key, t);
  }

  /// An element at `area` (pixels at 1280x720) under the one canvas, drawn in creation order.
  game_object& element(rect area) {
    game_object& o = world.create_object("element", &root.transform());
    auto& r = o.add_component<rect_transform>();
    r.anchor_min = r.anchor_max = r.pivot = {0, 0};
    r.anchored_position = area.min;
    r.size_delta = area.size();
    return o;
  }
  ui_image& image(rect area, const std::string& sprite) {
    auto& i = element(area).add_component<ui_image>();
    i.sprite = sprite;
    return i;
  }
  void build() {
    mesh.clear();
    mesh.build(world);
  }
  /// The texture key of each batch ("" for the glyph atlas).
  std::vector<std::string> batch_keys() const {
    std::vector<std::string> keys;
    for (const ui_batch& b : mesh.batches()) keys.push_back(b.sprite ? b.sprite->key : "");
    return keys;
  }

  runtime world;
  game_object& root = world.create_object("canvas");
  glyph_atlas atlas{std::vector<std::string>{}, std::vector<std::string>{}};
  ui_mesh mesh{atlas};
};

rect bounds_of(const std::vector<ui_vertex>& v) {
  rect b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (const ui_vertex& p : v)
    b = {{std::min(b.min.x, p.x), std::min(b.min.y, p.y)}, {std::max(b.max.x, p.x), std::max(b.max.y, p.y)}};
  return b;
}

TEST_F(UiSpritesTest, BatchesFollowTextureChangesAndKeepDrawOrder) {
  image({{0, 0}, {10, 10}}, "");
  image({{0, 0}, {10, 10}}, "wide");
  image({{20, 0}, {30, 10}}, "wide");
  image({{0, 0}, {10, 10}}, "tall");
  image({{0, 0}, {10, 10}}, "");
  image({{0, 0}, {10, 10}}, "wide");
  build();
  EXPECT_EQ(batch_keys(), (std::vector<std::string>{"", "texture:wide", "texture:tall", "", "texture:wide"}))
      << "neighbours with one texture share a batch; a texture used again later gets a batch of its own";
  size_t next = 0;
  for (const ui_batch& b : mesh.batches()) {
    EXPECT_EQ(b.first, next) << "batches cover the vertices in order, without gaps";
    next += b.count;
  }
  EXPECT_EQ(next, mesh.vertices().size());
  EXPECT_EQ(mesh.batches()[1].count, 12u) << "two quads in the shared batch";
}

TEST_F(UiSpritesTest, SpriteCoordinatesFollowFillsAndKeptProportions) {
  struct sprite_case {
    const char* name;
    const char* sprite;
    bool preserve_aspect;
    image_fill fill;
    float amount;
    rect drawn;  // where the quad lands
    rect uv;     // the part of the sprite it shows
  } const cases[] = {
      {"whole", "wide", false, image_fill::none, 1, {{100, 100}, {300, 200}}, {{0, 0}, {1, 1}}},
      {"horizontal bar", "wide", false, image_fill::horizontal, 0.25f, {{100, 100}, {150, 200}}, {{0, 0}, {0.25f, 1}}},
      {"vertical bar", "wide", false, image_fill::vertical, 0.5f, {{100, 100}, {300, 150}}, {{0, 0}, {1, 0.5f}}},
      {"square in wide rect", "view", true, image_fill::none, 1, {{150, 100}, {250, 200}}, {{0, 0}, {1, 1}}},
      {"tall in wide rect", "tall", true, image_fill::none, 1, {{175, 100}, {225, 200}}, {{0, 0}, {1, 1}}},
      {"kept proportions then filled",
       "view",
       true,
       image_fill::horizontal,
       0.5f,
       {{150, 100}, {200, 200}},
       {{0, 0}, {0.5f, 1}}},
  };
  ui_image& img = image({{100, 100}, {300, 200}}, "");
  for (const sprite_case& c : cases) {
    SCOPED_TRACE(c.name);
    img.sprite = c.sprite;
    img.preserve_aspect = c.preserve_aspect;
    img.set_fill_method(c.fill);
    img.set_fill_amount(c.amount);
    build();
    ASSERT_EQ(mesh.vertices().size(), 6u);
    rect drawn{{1e9f, 1e9f}, {-1e9f, -1e9f}}, uv = drawn;
    for (const ui_vertex& v : mesh.vertices()) {
      drawn = {{std::min(drawn.min.x, v.x), std::min(drawn.min.y, v.y)},
               {std::max(drawn.max.x, v.x), std::max(drawn.max.y, v.y)}};
      uv = {{std::min(uv.min.x, v.u), std::min(uv.min.y, v.v)}, {std::max(uv.max.x, v.u), std::max(uv.max.y, v.v)}};
    }
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(uv, c.uv);
    // Every corner samples the sprite where it sits: left to right and bottom to top, never mirrored.
    for (const ui_vertex& v : mesh.vertices()) {
      EXPECT_FLOAT_EQ(v.u, c.uv.min.x + (v.x - c.drawn.min.x) / c.drawn.width() * c.uv.width());
      EXPECT_FLOAT_EQ(v.v, c.uv.min.y + (v.y - c.drawn.min.y) / c.drawn.height() * c.uv.height());
    }
  }
}

TEST_F(UiSpritesTest, RadialFillSamplesTheSpriteWhereEachCornerLies) {
  ui_image& img = image({{100, 100}, {300, 200}}, "wide");
  img.set_fill_method(image_fill::radial360);
  img.set_fill_amount(0.3f);
  build();
  ASSERT_FALSE(mesh.vertices().empty());
  for (const ui_vertex& v : mesh.vertices()) {
    EXPECT_NEAR(v.u, (v.x - 100) / 200, 1e-5f);
    EXPECT_NEAR(v.v, (v.y - 100) / 100, 1e-5f);
  }
}

TEST_F(UiSpritesTest, AMissingSpriteDrawsAPlainRectangleAndWarnsOnce) {
  log_capture logs;
  image({{0, 0}, {10, 10}}, "ui/absent").tint = {1, 0, 0, 1};
  build();
  build();
  ASSERT_EQ(mesh.vertices().size(), 6u);
  EXPECT_EQ(batch_keys(), (std::vector<std::string>{""})) << "drawn from the atlas's opaque texel";
  EXPECT_LT(mesh.vertices().front().u, 1.0f / glyph_atlas::size);
  EXPECT_EQ(logs.count(log_level::warning), 1);
  EXPECT_TRUE(logs.contains("ui/absent", log_level::warning));
}

// Plain rectangles and fills are drawn by a program that reads no texture; a batch that mixed them with
// sprites or text would draw those without theirs, or plain ones with a stray texel.
TEST_F(UiSpritesTest, PlainShapesGetBatchesThatReadNoTexture) {
  struct plain_case {
    const char* name;
    const char* sprite;
    image_fill fill;
    float amount;
    bool plain;
  } const cases[] = {
      {"plain rectangle", "", image_fill::none, 1, true},
      {"plain bar", "", image_fill::horizontal, 0.5f, true},
      {"plain radial fill", "", image_fill::radial360, 0.3f, true},
      {"sprite", "wide", image_fill::none, 1, false},
      {"radial fill of a sprite", "wide", image_fill::radial360, 0.3f, false},
      {"camera picture", "view", image_fill::none, 1, false},
  };
  ui_image& img = image({{100, 100}, {300, 200}}, "");
  for (const plain_case& c : cases) {
    SCOPED_TRACE(c.name);
    img.sprite = c.sprite;
    img.set_fill_method(c.fill);
    img.set_fill_amount(c.amount);
    build();
    ASSERT_EQ(mesh.batches().size(), 1u);
    EXPECT_EQ(mesh.batches()[0].plain, c.plain);
  }
}

// A batch whose sprites all show at least at their own size is drawn without choosing mip levels; one
// sprite shown smaller anywhere in it needs them, or it would shimmer.
TEST_F(UiSpritesTest, ABatchIsMagnifiedOnlyWhileEverySpriteInItShowsAtItsOwnSizeOrMore) {
  struct size_case {
    const char* name;
    std::vector<rect> areas;  // every one an image of the 4x2 sprite "wide", in one batch
    bool magnified;
  } const cases[] = {
      {"larger", {{{0, 0}, {200, 100}}}, true},
      {"its own size", {{{0, 0}, {4, 2}}}, true},
      {"narrower", {{{0, 0}, {3, 100}}}, false},
      {"lower", {{{0, 0}, {200, 1}}}, false},
      {"one small among large ones", {{{0, 0}, {200, 100}}, {{300, 0}, {302, 1}}, {{400, 0}, {600, 100}}}, false},
  };
  for (const size_case& c : cases) {
    SCOPED_TRACE(c.name);
    for (rect_transform* r : root.get_components_in_children<rect_transform>()) r->object().set_active(false);
    for (const rect& area : c.areas) image(area, "wide");
    build();
    ASSERT_EQ(mesh.batches().size(), 1u);
    EXPECT_EQ(mesh.batches()[0].magnified, c.magnified);
  }
}

// A whole sprite right over the whole camera picture drawn just before it (the scope's reticle over its
// view) is one quad that lays it over the picture; anything that would make the pair look different
// from one over the other keeps them two quads.
TEST_F(UiSpritesTest, ASpriteOverExactlyTheCameraPictureBeforeItJoinsItInOneQuad) {
  const rect area{{100, 100}, {300, 300}};
  struct layer_case {
    const char* name;
    rect sprite_area;
    color picture_colour;
    float sprite_fill;
    bool rect_between;
    bool merging;
    bool joined;
  } const cases[] = {
      {"the same rectangle", area, {1, 1, 1, 1}, 1, false, true, true},
      {"elsewhere", {{100, 100}, {300, 299}}, {1, 1, 1, 1}, 1, false, true, false},
      {"a tinted picture", area, {1, 0.5f, 1, 1}, 1, false, true, false},
      {"a partly filled sprite", area, {1, 1, 1, 1}, 0.5f, false, true, false},
      {"a rectangle between them", area, {1, 1, 1, 1}, 1, true, true, false},
      {"merging turned off", area, {1, 1, 1, 1}, 1, false, false, false},
  };
  for (const layer_case& c : cases) {
    SCOPED_TRACE(c.name);
    for (rect_transform* r : root.get_components_in_children<rect_transform>()) r->object().set_active(false);
    image(area, "view").tint = c.picture_colour;
    if (c.rect_between) image({{0, 0}, {10, 10}}, "");
    ui_image& over = image(c.sprite_area, "wide");
    over.preserve_aspect = false;
    over.set_fill_method(image_fill::horizontal);
    over.set_fill_amount(c.sprite_fill);
    mesh.merge_layers = c.merging;
    build();
    if (c.joined) {
      ASSERT_EQ(batch_keys(), (std::vector<std::string>{"texture:wide"}));
      EXPECT_EQ(mesh.batches()[0].under.get(), find_texture("view").get());
      EXPECT_EQ(mesh.vertices().size(), 6u);
      EXPECT_EQ(bounds_of(mesh.vertices()), area);
    } else {
      EXPECT_EQ(batch_keys().front(), "texture:view");
      EXPECT_EQ(batch_keys().back(), "texture:wide");
      for (const ui_batch& b : mesh.batches()) EXPECT_FALSE(b.under);
    }
  }
  // Joined, a sprite shown smaller than it is still chooses mip levels.
  for (rect_transform* r : root.get_components_in_children<rect_transform>()) r->object().set_active(false);
  mesh.merge_layers = true;
  const rect small{{0, 0}, {1, 1}};
  image(small, "view");
  image(small, "tall").preserve_aspect = false;
  build();
  ASSERT_EQ(batch_keys(), (std::vector<std::string>{"texture:tall"}));
  EXPECT_TRUE(mesh.batches()[0].under);
  EXPECT_FALSE(mesh.batches()[0].magnified);
}

TEST_F(UiSpritesTest, OnlyARenderTargetThatIsDrawnCountsAsShown) {
  render_registry& registry = render_registry::of(world);
  const texture* view = find_texture("view").get();
  ui_image& img = image({{0, 0}, {100, 100}}, "view");
  struct shown_case {
    const char* name;
    float alpha, amount;
    bool active, shown;
  } const cases[] = {
      {"drawn", 1, 1, true, true},
      {"invisible", 0, 1, true, false},
      {"empty fill", 1, 0, true, false},
      {"inactive object", 1, 1, false, false},
  };
  for (const shown_case& c : cases) {
    SCOPED_TRACE(c.name);
    img.tint.a = c.alpha;
    img.set_fill_amount(c.amount);
    img.object().set_active(c.active);
    registry.forget_screen_marks();
    build();
    EXPECT_EQ(registry.texture_was_shown(view), c.shown);
  }
  img.object().set_active(true);
  img.tint.a = 1;
  img.set_fill_amount(1);
  img.sprite = "wide";
  registry.forget_screen_marks();
  build();
  EXPECT_FALSE(registry.texture_was_shown(find_texture("wide").get())) << "plain images are not camera pictures";
}

// Only an opaque plain image over the whole screen hides the 3D view; anything less leaves it drawn.
TEST_F(UiSpritesTest, AnOpaqueFullScreenImageCoversTheScreen) {
  render_registry& registry = render_registry::of(world);
  ui_image& img = image({{0, 0}, {1280, 720}}, "");
  struct cover_case {
    const char* name;
    rect area;
    float alpha;
    const char* sprite;
    bool covered;
    bool quad;
  } const cases[] = {
      {"opaque, whole screen", {{0, 0}, {1280, 720}}, 1, "", true, false},
      {"larger than the screen", {{-10, -10}, {1300, 740}}, 1, "", true, false},
      {"see-through, a tint rather than a quad", {{0, 0}, {1280, 720}}, 0.9f, "", false, false},
      {"one pixel short", {{1, 0}, {1280, 720}}, 1, "", false, true},
      {"a sprite may have holes", {{0, 0}, {1280, 720}}, 1, "wide", false, true},
  };
  for (const cover_case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* r = img.object().get_component<rect_transform>();
    r->anchored_position = c.area.min;
    r->size_delta = c.area.size();
    img.tint.a = c.alpha;
    img.sprite = c.sprite;
    registry.forget_screen_marks();
    build();
    EXPECT_EQ(registry.screen_is_covered(), c.covered);
    EXPECT_EQ(mesh.cover().has_value(), c.covered) << "a cover is drawn as a clear to its colour";
    EXPECT_EQ(mesh.vertices().empty(), !c.quad) << "neither a cover nor a tint is a quad; anything else is";
  }
}

// A see-through plain fill over the whole screen is drawn as a tint: the screen cameras take it through
// the render registry, the cover and every batch added before it take it in their colour, and whatever
// comes after it is drawn over it untinted, in batches of its own.
TEST_F(UiSpritesTest, ASeeThroughFullScreenFillTintsWhatLiesUnderIt) {
  render_registry& registry = render_registry::of(world);
  image({{0, 0}, {1280, 720}}, "").tint = {0.1f, 0.2f, 0.3f, 1};
  image({{0, 0}, {100, 100}}, "");
  image({{0, 0}, {100, 100}}, "view");
  const color scratches{0.35f, 0.04f, 0.02f, 0.5f};
  image({{-5, -5}, {1290, 730}}, "").tint = scratches;
  image({{10, 10}, {20, 20}}, "view");
  image({{30, 10}, {40, 20}}, "");
  const color flash{0.8f, 0.06f, 0.05f, 0.25f};
  image({{0, 0}, {1280, 720}}, "").tint = flash;
  registry.forget_screen_marks();
  build();

  screen_tint both, last;
  both.cover_with(scratches);
  both.cover_with(flash);
  last.cover_with(flash);
  EXPECT_EQ(registry.screen_tint(), both);
  ASSERT_TRUE(mesh.cover().has_value());
  const color cover = both.applied_to({0.1f, 0.2f, 0.3f, 1});
  EXPECT_NEAR(mesh.cover()->r, cover.r, 1e-6f) << "the clear under the fills takes them too";
  EXPECT_NEAR(mesh.cover()->g, cover.g, 1e-6f);
  EXPECT_NEAR(mesh.cover()->b, cover.b, 1e-6f);
  EXPECT_EQ(batch_keys(), (std::vector<std::string>{"", "texture:view", "texture:view", ""}))
      << "the fills are no quads, and a batch never reaches across one";
  std::vector<screen_tint> tints;
  for (const ui_batch& b : mesh.batches()) tints.push_back(b.tint);
  EXPECT_EQ(tints, (std::vector<screen_tint>{both, both, last, last}));
  EXPECT_EQ(mesh.vertices().size(), 4u * 6u);
}

// Whatever the UI draws before an opaque full-screen fill is hidden by it, so it is left out; the fill
// becomes a clear to its colour, and what comes after it is drawn over that as usual.
TEST_F(UiSpritesTest, WhatLiesUnderACoverIsLeftOutAndTheCoverBecomesAClear) {
  image({{0, 0}, {100, 100}}, "wide");
  image({{0, 0}, {100, 100}}, "view");
  ui_image& cover = image({{0, 0}, {1280, 720}}, "");
  cover.tint = {0.1f, 0.2f, 0.3f, 1};
  image({{10, 10}, {20, 20}}, "tall");
  image({{30, 10}, {40, 20}}, "").tint.a = 0.5f;
  build();
  ASSERT_TRUE(mesh.cover().has_value());
  EXPECT_EQ(*mesh.cover(), cover.tint);
  EXPECT_EQ(batch_keys(), (std::vector<std::string>{"texture:tall", ""}));
  EXPECT_EQ(mesh.batches().front().first, 0u);
  EXPECT_EQ(bounds_of(mesh.vertices()), (rect{{10, 10}, {40, 20}}));
  EXPECT_TRUE(mesh.batches()[0].opaque);
  EXPECT_FALSE(mesh.batches()[1].opaque) << "a see-through image is blended";

  mesh.clear();
  EXPECT_FALSE(mesh.cover().has_value()) << "a cleared mesh forgets the last frame's cover";
}

}  // namespace
}  // namespace vx::ui_gl
