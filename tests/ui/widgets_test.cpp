// Widgets: the slider's value stays in range, changes notify once, and dragging sets it from the pointer;
// image fill amounts stay in 0..1 and radial fills sweep from their origin; bad names in content are reported.
#include <gtest/gtest.h>

#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "tests/ui/ui_fixture.h"

namespace vx::ui_test {
namespace {

class WidgetsTest : public UiTest {
 protected:
  /// A 600-wide slider track from x 340 to 940, with a fill and a handle inside it.
  ui_slider& make_slider() {
    game_object& track = element("track", {{340, 340}, {940, 380}});
    auto& s = track.add_component<ui_slider>();
    s.fill_rect = element("fill", {{0, 0}, {0, 40}}, &track).get_component<rect_transform>();
    s.handle_rect = element("handle", {{0, 0}, {20, 40}}, &track).get_component<rect_transform>();
    s.on_value_changed.add_listener([this](float v) { changes.push_back(v); });
    return s;
  }
  std::vector<float> changes;
};

TEST_F(WidgetsTest, SliderValueStaysInRangeAndRoundsForWholeNumbers) {
  struct clamp_case {
    float min, max;
    bool whole;
    float set, expected;
  };
  const clamp_case cases[] = {
      {0, 1, false, 1.5f, 1},        {0, 1, false, -2, 0},        {0, 1, false, 0.3f, 0.3f},
      {0.1f, 2, false, 0.05f, 0.1f}, {0, 10, true, 3.6f, 4},      {0, 10, true, 12, 10},
      {1, 0, false, 2, 1},           {1, 0, false, 0.25f, 0.25f},  // a range given backwards still holds
  };
  ui_slider& s = make_slider();
  for (const clamp_case& c : cases) {
    s.min_value = c.min;
    s.max_value = c.max;
    s.whole_numbers = c.whole;
    s.set_value(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected) << c.set << " in " << c.min << ".." << c.max;
  }
}

TEST_F(WidgetsTest, SliderNotifiesEachRealChangeOnce) {
  ui_slider& s = make_slider();
  hud_probe& hud = world.create_object("hud").add_component<hud_probe>();
  s.on_value_changed_calls().add(hud.object(), "hud_probe", "set_volume", "value");
  s.set_value(0.5f);
  s.set_value(0.5f);  // no change
  s.set_value(1);
  s.set_value(3);                    // clamps to the value it already has
  s.set_value_without_notify(0.2f);  // showing a stored setting notifies no one
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1}));
  EXPECT_EQ(hud.lines(), (std::vector<std::string>{"set_volume(0.5)", "set_volume(1)"}));
  EXPECT_FLOAT_EQ(s.value(), 0.2f);
}

TEST_F(WidgetsTest, DraggingAcrossTheSliderSetsItsValueFromThePointer) {
  ui_slider& s = make_slider();
  s.min_value = 0;
  s.max_value = 2;
  press({490, 360});  // a quarter of the way along
  move({990, 360});   // past the end
  move({640, 500});   // half way, and off the track vertically, which does not matter
  release({640, 500});
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 2, 1}));
  EXPECT_FLOAT_EQ(s.fill_rect->anchor_max.x, 0.5f);
  EXPECT_FLOAT_EQ(s.handle_rect->anchor_min.x, 0.5f);
  EXPECT_NEAR(s.fill_rect->screen_rect().max.x, 640, 1e-3f);

  s.set_direction(slider_direction::right_to_left);
  EXPECT_FLOAT_EQ(s.value_at({490, 360}), 1.5f);
  s.interactable = false;
  tap({490, 360});
  EXPECT_EQ(changes.size(), 3u);
}

TEST_F(WidgetsTest, ImageFillAmountStaysInZeroToOne) {
  auto& image = element("dial", {{0, 0}, {100, 100}}).add_component<ui_image>();
  image.set_fill_method(image_fill::radial360);
  image.fill_origin = 2;  // top
  const std::pair<float, float> cases[] = {{-0.5f, 0}, {0.3f, 0.3f}, {1.7f, 1}};
  for (auto [set, expected] : cases) {
    image.set_fill_amount(set);
    EXPECT_FLOAT_EQ(image.fill_amount(), expected) << set;
    EXPECT_FLOAT_EQ(image.radial().sweep_degrees, -360 * expected);  // clockwise by default
  }
  EXPECT_FLOAT_EQ(image.radial().start_degrees, 90);
}

TEST_F(WidgetsTest, ContentValuesAreCheckedWhenTheElementIsCreated) {
  const std::string bar_json = R"({"name": "bar", "components": [
      {"type": "rect_transform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
       "size_delta": [200, 20]},
      {"type": "ui_image", "fill_method": "horizontal", "fill_origin": 1, "fill_amount": 1.5},
      {"type": "ui_text", "alignment": "middle_centre"}]})";
  asset_db db("/nonexistent/content");
  db.add_text("prefabs/bar.json", bar_json);
  log_capture log;
  game_object& bar = instantiate(world, *db.get<prefab>("bar"));
  auto& image = *bar.get_component<ui_image>();
  EXPECT_FLOAT_EQ(image.fill_amount(), 1);
  image.set_fill_amount(0.25f);
  EXPECT_EQ(image.filled_screen_rect(), (rect{{150, 0}, {200, 20}}));  // filled from the right
  EXPECT_EQ(bar.get_component<ui_text>()->alignment(), text_alignment::upper_left);
  EXPECT_TRUE(log.contains("ui_text on \"bar\": alignment \"middle_centre\" is not one of upper_left, "));
}

}  // namespace
}  // namespace vx::ui_test
