// Button bindings authored in prefab JSON: a tap calls the bound operation of the bound component with the
// bound argument; every way a binding can be wrong logs an error naming the button, target and operation.
#include <gtest/gtest.h>

#include "engine/content/asset_db.h"
#include "engine/content/instantiate.h"
#include "engine/ui/ui_button.h"
#include "tests/ui/ui_fixture.h"

namespace vx::ui_test {
namespace {

/// A HUD with a pause panel whose "resume" button, in the middle of the screen, makes one bound call.
std::string hud_prefab(const std::string& component, const std::string& operation, const std::string& kind,
                       const std::string& arg) {
  return R"({"name": "ui", "components": [{"type": "canvas"}], "children": [
    {"name": "hud", "components": [{"type": "hud_probe"}]},
    {"name": "pause", "components": [{"type": "rect_transform", "anchor_min": [0, 0], "anchor_max": [1, 1],
                                      "size_delta": [0, 0]}],
     "children": [{"name": "resume", "components": [
       {"type": "rect_transform", "size_delta": [200, 80]},
       {"type": "ui_image", "color": "#3080ffff"},
       {"type": "ui_button", "on_click_targets": ["@../../hud"], "on_click_components": [")" +
         component + R"("], "on_click_operations": [")" + operation + R"("], "on_click_arg_kinds": [")" + kind +
         R"("], "on_click_args": [")" + arg + R"("]}]}]}]})";
}

class ButtonBindingsTest : public testing::Test {
 protected:
  /// Builds the HUD from JSON through the content API, taps its button, removes the HUD again and
  /// returns the calls that reached it.
  std::vector<std::string> tap_bound_button(const std::string& component, const std::string& operation,
                                            const std::string& kind, const std::string& arg) {
    std::string name = "hud_" + std::to_string(++built);
    db.add_text("prefabs/" + name + ".json", hud_prefab(component, operation, kind, arg));
    game_object& ui = instantiate(world, *db.get<prefab>(name));
    auto& in = world.service<input_system>();
    in.inject_touch(0, touch_phase::began, {640, 360});
    in.inject_touch(0, touch_phase::ended, {640, 360});
    world.step_frames(2);
    std::vector<std::string> calls = ui.transform().find("hud")->object().get_component<hud_probe>()->calls;
    world.destroy(ui);
    world.step(1.0f / 60);
    return calls;
  }

  runtime world;
  asset_db db{"/nonexistent/content"};
  int built = 0;
};

struct binding_case {
  const char* operation;
  const char* kind;
  const char* arg;
  const char* call;
};

TEST_F(ButtonBindingsTest, ATapCallsTheBoundOperationWithItsArgument) {
  const binding_case cases[] = {
      {"resume_game", "int", "1", "resume_game(1)"},
      {"show", "bool", "true", "show(true)"},
      {"set_label", "string", "Level 3", "set_label(Level 3)"},
      {"set_volume", "float", "0.25", "set_volume(0.250000)"},
      {"reset", "none", "", "reset()"},
      {"reset", "int", "5", "reset()"},  // an operation without a parameter ignores the argument
  };
  for (const binding_case& c : cases) {
    SCOPED_TRACE(c.call);
    log_capture log;
    EXPECT_EQ(tap_bound_button("hud_probe", c.operation, c.kind, c.arg), std::vector<std::string>{c.call});
    EXPECT_EQ(log.count(log_level::error), 0);
  }
}

struct broken_case {
  const char* component;
  const char* operation;
  const char* kind;
  const char* arg;
  const char* error;
};

TEST_F(ButtonBindingsTest, ABrokenBindingLogsWhatIsWrongAndCallsNothing) {
  const broken_case cases[] = {
      {"hud_probe", "resume_game", "float", "1.5", "resume_game takes int but the binding gives float"},
      {"hud_probe", "resume_game", "none", "", "resume_game takes int but the binding gives no argument"},
      {"hud_probe", "resume_game", "int", "one", "argument \"one\" is not a valid int"},
      {"hud_probe", "resume_game", "integer", "1", "unknown argument kind \"integer\""},
      {"hud_probe", "resume_game", "value", "", "argument kind \"value\" but this event carries no value"},
      {"hud_probe", "jump", "none", "", "hud_probe has no operation \"jump\""},
      {"NoSuchHud", "resume_game", "int", "1", "no component type is named \"NoSuchHud\""},
      {"ui_image", "resume_game", "int", "1", "the target has no ui_image"},
  };
  for (const broken_case& c : cases) {
    SCOPED_TRACE(c.error);
    log_capture log;
    EXPECT_TRUE(tap_bound_button(c.component, c.operation, c.kind, c.arg).empty());
    EXPECT_TRUE(log.contains(c.error));
    EXPECT_TRUE(log.contains(std::string("ui_button on \"ui/pause/resume\": on_click call 0 (") + c.component + "." +
                             c.operation + ") on \"ui/hud\": " + c.error));
  }
}

class ButtonCallsTest : public UiTest {
 protected:
  hud_probe& hud = world.create_object("hud").add_component<hud_probe>();
  ui_button& button = element("ok", {{0, 0}, {100, 100}}).add_component<ui_button>();
};

TEST_F(ButtonCallsTest, BoundCallsRunInOrderBeforeTheListeners) {
  std::vector<std::string> order;
  button.on_click_calls().add(hud.object(), "hud_probe", "reset");
  button.on_click_calls().add(hud.object(), "hud_probe", "resume_game", "int", "7");
  button.on_click.add_listener([&] { order.push_back("listener, after " + std::to_string(hud.calls.size())); });
  tap({50, 50});
  EXPECT_EQ(hud.calls, (std::vector<std::string>{"reset()", "resume_game(7)"}));
  EXPECT_EQ(order, std::vector<std::string>{"listener, after 2"});
}

TEST_F(ButtonCallsTest, ListsThatDoNotLineUpCallNothing) {
  button.on_click_calls().add(hud.object(), "hud_probe", "reset");
  button.on_click_operations.push_back("show");
  log_capture log;
  button.click();
  EXPECT_TRUE(hud.calls.empty());
  EXPECT_TRUE(log.contains("ui_button on \"ui/ok\": on_click bindings do not line up: 1 targets, 1 components, "
                           "2 operations"));
}

TEST_F(ButtonCallsTest, ADestroyedTargetIsReportedAndTheOtherCallsStillRun) {
  game_object& gone = world.create_object("gone");
  gone.add_component<hud_probe>();
  button.on_click_calls().add(gone, "hud_probe", "reset");
  button.on_click_calls().add(hud.object(), "hud_probe", "reset");
  world.destroy(gone);
  log_capture log;
  button.click();
  EXPECT_TRUE(log.contains("on_click call 0 (hud_probe.reset): the target object is missing"));
  EXPECT_EQ(hud.calls, std::vector<std::string>{"reset()"});
}

}  // namespace
}  // namespace vx::ui_test
