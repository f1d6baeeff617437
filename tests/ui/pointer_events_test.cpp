// Pointer events: the press goes to the topmost element under the finger, drags and the release follow
// it, clicks need the release over the same element, and game code can ask whether a finger is on UI.
#include <gtest/gtest.h>

#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "tests/ui/ui_fixture.h"

namespace vx::ui_test {
namespace {

using strings = std::vector<std::string>;

class PointerEventsTest : public UiTest {};

TEST_F(PointerEventsTest, ADragGoesOnlyToTheElementItStartedOn) {
  game_object& back = element("back", {{0, 0}, {400, 400}});
  game_object& front = element("front", {{100, 100}, {300, 300}});  // a later sibling lies on top
  game_object& beside = element("beside", {{500, 0}, {700, 200}});
  probe(back);
  auto& dragged = probe(front);
  probe(beside);

  press({150, 150});
  EXPECT_TRUE(events.is_pointer_pressed_on_ui(0));
  EXPECT_EQ(events.pressed_object(0), &front);
  move({200, 120});
  move({600, 100});  // out of the element and over its neighbour
  EXPECT_TRUE(events.is_pointer_over_ui(0));
  release({600, 100});

  EXPECT_EQ(journal, (strings{"front down", "front drag", "front drag", "front up"}));
  ASSERT_EQ(dragged.drags.size(), 2u);
  EXPECT_EQ(dragged.drags[0].delta, (vec2{50, -30}));
  EXPECT_EQ(dragged.drags[1].position, (vec2{600, 100}));
  EXPECT_EQ(dragged.drags[1].press_position, (vec2{150, 150}));
  EXPECT_FALSE(events.is_pointer_pressed_on_ui(0));

  journal.clear();
  tap({50, 50});  // only the back panel is there
  EXPECT_EQ(journal, (strings{"back down", "back up", "back click"}));
}

TEST_F(PointerEventsTest, WhatCoversAnElementDecidesWhetherItIsHit) {
  enum class cover { nothing, catching_image_on_top, see_through_image_on_top, child_image };
  struct cover_case {
    const char* what;
    cover kind;
    strings expected;
  };
  const cover_case cases[] = {
      {"nothing", cover::nothing, {"panel down"}},
      {"an image on top that catches the pointer", cover::catching_image_on_top, {}},
      {"an image on top that lets it through", cover::see_through_image_on_top, {"panel down"}},
      {"the panel's own child image, which passes the press up", cover::child_image, {"panel down"}},
  };
  for (const cover_case& c : cases) {
    SCOPED_TRACE(c.what);
    journal.clear();
    game_object& panel = element("panel", {{0, 0}, {300, 300}});
    probe(panel);
    game_object* covering = nullptr;
    if (c.kind == cover::child_image)
      covering = &element("label", {{0, 0}, {100, 100}}, &panel);
    else if (c.kind != cover::nothing)
      covering = &element("overlay", {{0, 0}, {100, 100}});
    if (covering) covering->add_component<ui_image>().raycast_target = c.kind != cover::see_through_image_on_top;

    press({50, 50}, 1);
    EXPECT_EQ(journal, c.expected);
    EXPECT_TRUE(events.is_pointer_over_ui(1));
    release({50, 50}, 1);
    ref<game_object> cover_handle = covering;  // the child image goes with the panel
    world.destroy(panel);
    world.destroy(cover_handle);
  }
}

TEST_F(PointerEventsTest, TheCanvasWithTheHigherSortOrderIsOnTop) {
  game_object& low = element("low", {{0, 0}, {200, 200}});
  probe(low);
  game_object& overlay = world.create_object("overlay");
  auto& overlay_canvas = overlay.add_component<canvas>();
  game_object& high = element("high", {{0, 0}, {200, 200}}, &overlay);
  probe(high);

  for (int order : {1, -1}) {
    overlay_canvas.sort_order = order;
    journal.clear();
    press({100, 100}, 3);
    release({100, 100}, 3);
    EXPECT_EQ(journal.front(), order > 0 ? "high down" : "low down") << "overlay sort order " << order;
  }
  overlay.set_active(false);
  EXPECT_EQ(events.raycast({100, 100}), &low);
}

TEST_F(PointerEventsTest, AButtonClicksWhenReleasedOverItAndShowsPressedMeanwhile) {
  game_object& button_object = element("play", {{100, 100}, {300, 180}});
  auto& button = button_object.add_component<ui_button>();
  int clicks = 0;
  button.on_click.add_listener([&] { ++clicks; });
  game_object& caption = element("caption", {{10, 10}, {190, 70}}, &button_object);
  caption.add_component<ui_image>();  // a child image bubbles the events up to the button

  press({150, 130});
  EXPECT_TRUE(button.pressed());
  release({150, 130});
  EXPECT_FALSE(button.pressed());
  EXPECT_EQ(clicks, 1);

  press({150, 130});
  move({500, 500});
  release({500, 500});  // slid off before letting go
  EXPECT_EQ(clicks, 1);

  input.inject_mouse_button(mouse_button::left, true, {290, 170});  // the mouse is finger 0
  step();
  input.inject_mouse_button(mouse_button::left, false, {290, 170});
  step();
  EXPECT_EQ(clicks, 2);

  button.interactable = false;
  tap({150, 130});
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(events.raycast({150, 130}));  // it still catches the pointer
}

TEST_F(PointerEventsTest, AFingerOnEmptyScreenIsNotOnUi) {
  probe(element("corner button", {{0, 0}, {100, 100}}));
  press({640, 360});
  EXPECT_FALSE(events.is_pointer_over_ui(0));
  EXPECT_FALSE(events.is_pointer_pressed_on_ui(0));
  move({50, 50});  // over the button now, but the press began on the world
  EXPECT_TRUE(events.is_pointer_over_ui(0));
  EXPECT_FALSE(events.is_pointer_pressed_on_ui(0));
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(events.is_pointer_over_ui(7));  // no such finger
}

/// Throws from its press handler, to show that the frame goes on.
class faulty_handler : public behaviour, public pointer_down_handler {
 public:
  void on_pointer_down(const pointer_event&) override { throw missing_reference("target gone"); }
};

TEST_F(PointerEventsTest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
  game_object& o = element("panel", {{0, 0}, {100, 100}});
  o.add_component<faulty_handler>();
  probe(o);
  log_capture log;
  press({50, 50});
  EXPECT_EQ(journal, (strings{"panel down"}));
  EXPECT_TRUE(log.contains("on_pointer_down of faulty_handler on \"ui/panel\": target gone"));
}

}  // namespace
}  // namespace vx::ui_test
