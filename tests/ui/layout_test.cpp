// Rect layout: anchors, pivot, offsets and sizes in the 1280x720 reference canvas, nesting and scale, and
// the canvas scaling to other screen sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/ui_fixture.h"

namespace vx::ui_test {
namespace {

// Edges are compared one by one with a small tolerance, since scaling by factors such as the root
// of 3 is not exact in floats.
void expect_rect(rect actual, rect expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

TEST(CanvasScale, BlendsWidthAndHeightRatiosLogarithmically) {
  struct scale_case {
    vec2 screen;
    float match;
    float scale;
  };
  // At 2560x1080 the width ratio is 2 and the height ratio 1.5. A match of 0 takes the width's, 1
  // takes the height's, and 0.5 gives the root of 2 * 1.5, about 1.732, where a plain average
  // would give 1.75.
  const scale_case cases[] = {
      {{1280, 720}, 0.5f, 1},   {{1920, 1080}, 0.5f, 1.5f},
      {{640, 360}, 0.5f, 0.5f}, {{2560, 1080}, 0.5f, std::sqrt(2.0f * 1.5f)},
      {{2560, 1080}, 0, 2},     {{2560, 1080}, 1, 1.5f},
  };
  for (const scale_case& c : cases)
    EXPECT_NEAR(canvas_scale(c.screen, {1280, 720}, c.match), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
}

// One rect_transform setup and the rectangle it should cover at each screen size, as min and max
// corners with y going up. The larger screen is 1.5 times the reference both ways, so its numbers
// are the first ones times 1.5.
struct layout_case {
  const char* what;
  vec2 anchor_min, anchor_max, pivot, anchored_position, size_delta;
  rect at_1280x720;
  rect at_1920x1080;
};

// In the bottom bar the anchors span 1280 units and the size offset of -40 leaves 1240. The pivot
// at bottom centre sits at (640, 5), giving x 20 to 1260 and y 5 to 65. With pivot (0, 1) the
// top-left corner lands on the anchor (640, 360), so the element reaches right to 740 and down to
// 310.
const layout_case layouts[] = {
    {"centred",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {100, 50},
     {{590, 335}, {690, 385}},
     {{885, 502.5f}, {1035, 577.5f}}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {110, 70}}, {{15, 30}, {165, 105}}},
    {"top-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {200, 100},
     {{1070, 610}, {1270, 710}},
     {{1605, 915}, {1905, 1065}}},
    {"pivot off centre",
     {.5f, .5f},
     {.5f, .5f},
     {0, 1},
     {0, 0},
     {100, 50},
     {{640, 310}, {740, 360}},
     {{960, 465}, {1110, 540}}},
    {"bottom bar stretched with margins",
     {0, 0},
     {1, 0},
     {.5f, 0},
     {0, 5},
     {-40, 60},
     {{20, 5}, {1260, 65}},
     {{30, 7.5f}, {1890, 97.5f}}},
    {"fills the canvas", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {{0, 0}, {1280, 720}}, {{0, 0}, {1920, 1080}}},
};

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceElementsAtTwoScreenSizes) {
  for (const layout_case& c : layouts) {
    SCOPED_TRACE(c.what);
    auto& r = world.create_object(c.what, &root.transform()).add_component<rect_transform>();
    r.anchor_min = c.anchor_min;
    r.anchor_max = c.anchor_max;
    r.pivot = c.pivot;
    r.anchored_position = c.anchored_position;
    r.size_delta = c.size_delta;
    screen::set_size(1280, 720);
    expect_rect(r.screen_rect(), c.at_1280x720);
    expect_rect(r.canvas_rect(), c.at_1280x720);
    // The same element is read again with no frame in between, so its rectangles must follow the
    // screen size on demand.
    screen::set_size(1920, 1080);
    expect_rect(r.screen_rect(), c.at_1920x1080);
    expect_rect(r.canvas_rect(), c.at_1280x720);  // same layout, only scaled
  }
}

TEST_F(LayoutTest, OnAWiderScreenTheCanvasWidensAndEdgeElementsFollowTheEdges) {
  screen::set_size(2560, 1080);
  // The ratios are 2 and 1.5, and their even blend is the root of 3. The canvas is then about 1478
  // units wide instead of 1280.
  float s = std::sqrt(3.0f);
  EXPECT_NEAR(ui_canvas.scale_factor(), s, 1e-5f);
  EXPECT_NEAR(ui_canvas.size().x, 2560 / s, 1e-2f);
  auto& corner = world.create_object("corner", &root.transform()).add_component<rect_transform>();
  corner.anchor_min = corner.anchor_max = corner.pivot = {1, 1};
  corner.anchored_position = {-10, -10};
  corner.size_delta = {200, 100};
  // The far edges lie 10 units in from the corner; the near ones add the size, 10 + 200 = 210 and
  // 10 + 100 = 110, all times the scale.
  expect_rect(corner.screen_rect(), {{2560 - 210 * s, 1080 - 110 * s}, {2560 - 10 * s, 1080 - 10 * s}});
}

TEST_F(LayoutTest, ChildrenLayOutInTheirParentsRectangleAndScale) {
  game_object& panel = element("panel", {{440, 260}, {840, 460}});
  auto& half = world.create_object("left half", &panel.transform()).add_component<rect_transform>();
  half.anchor_min = {0, 0};
  half.anchor_max = {0.5f, 1};
  half.size_delta = {-20, -20};
  // The left half of the 400x200 panel is 200x200, and the offset of -20 takes 10 from each side,
  // leaving 180x180. The local rectangle is measured from the pivot at its centre, hence -90 to
  // 90.
  expect_rect(half.screen_rect(), {{450, 270}, {630, 450}});
  EXPECT_EQ(half.local_rect(), (rect{{-90, -90}, {90, 90}}));

  // A plain object between them passes the panel's rectangle through.
  game_object& group = world.create_object("group", &panel.transform());
  half.transform().set_parent(&group.transform());
  expect_rect(half.screen_rect(), {{450, 270}, {630, 450}});

  // Scaling the panel about its pivot (its lower-left corner) scales its subtree with it.
  panel.transform().set_local_scale({0.5f, 0.5f, 1});
  expect_rect(panel.get_component<rect_transform>()->screen_rect(), {{440, 260}, {640, 360}});
  // Distances from the panel's corner halve: 10 becomes 5 and 190 becomes 95, so x runs from 445
  // to 535.
  expect_rect(half.screen_rect(), {{445, 265}, {535, 355}});
}

TEST_F(LayoutTest, ContainsTestsScreenPixelsEdgesIncluded) {
  auto& r = *element("button", {{100, 100}, {300, 180}}).get_component<rect_transform>();
  EXPECT_TRUE(r.contains({200, 140}));
  EXPECT_TRUE(r.contains({100, 180}));
  EXPECT_FALSE(r.contains({99, 140}));
  EXPECT_FALSE(r.contains({200, 181}));
  // The button now covers (150, 150) to (450, 270) in pixels, so a point that was inside before,
  // (140, 140), falls outside.
  screen::set_size(1920, 1080);
  EXPECT_TRUE(r.contains({440, 260}));  // (300, 180) scaled by 1.5 is the far corner now
  EXPECT_FALSE(r.contains({140, 140}));
}

}  // namespace
}  // namespace vx::ui_test
