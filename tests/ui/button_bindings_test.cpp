// Button and slider bindings authored in JSON: a tap calls the bound operation of the bound component with
// the bound argument; a binding that cannot work fails the load of its file, naming the file, the object
// and the list entry at fault; a prefab may leave a target for the file that places it to wire; bindings
// added by code are still checked when they are called.
#include <gtest/gtest.h>

#include "engine/content/asset_db.h"
#include "engine/content/content_error.h"
#include "engine/content/instantiate.h"
#include "engine/content/scene_manager.h"
#include "engine/ui/ui_button.h"
#include "tests/ui/ui_fixture.h"

namespace vx::ui_test {
namespace {

/// A button in the middle of the screen making one bound call; `target` is a reference ("@../../hud") or "null".
std::string button_json(const std::string& name, const std::string& target, const std::string& component,
                        const std::string& operation, const std::string& kind = "none", const std::string& arg = "") {
  // The target is spliced in bare, so a caller passes null as it stands and puts a reference in
  // its own quotes; the other values get their quotes here. Nothing is escaped, so a quote inside
  // a value would break the JSON. Each of the five lists gets exactly one entry, which keeps them
  // lined up.
  return R"({"name": ")" + name + R"(", "components": [
       {"type": "rect_transform", "size_delta": [200, 80]},
       {"type": "ui_image", "color": "#3080ffff"},
       {"type": "ui_button", "on_click_targets": [)" +
         target + R"(], "on_click_components": [")" + component + R"("], "on_click_operations": [")" + operation +
         R"("], "on_click_arg_kinds": [")" + kind + R"("], "on_click_args": [")" + arg + R"("]}]})";
}

/// A HUD with a pause panel whose "resume" button is `button`.
std::string hud_prefab(const std::string& button) {
  // The hud and the pause panel are siblings, so from ui/pause/resume the reference "@../../hud"
  // climbs past the panel to ui and comes down to the hud. The panel's anchors span its parent
  // with no size offset, so it fills the canvas and the button inside it can be tapped at
  // mid-screen.
  return R"({"name": "ui", "components": [{"type": "canvas"}], "children": [
    {"name": "hud", "components": [{"type": "hud_probe"}]},
    {"name": "pause", "components": [{"type": "rect_transform", "anchor_min": [0, 0], "anchor_max": [1, 1],
                                      "size_delta": [0, 0]}],
     "children": [)" +
         button + "]}]}";
}

std::string hud_prefab(const std::string& component, const std::string& operation, const std::string& kind,
                       const std::string& arg) {
  // The reference carries its own escaped quotes because button_json inserts the target without
  // any.
  return hud_prefab(button_json("resume", "\"@../../hud\"", component, operation, kind, arg));
}

class ButtonBindingsTest : public testing::Test {
 protected:
  /// Puts prefab text under a fresh name and returns the name.
  std::string add_prefab(const std::string& json) {
    // The counter goes up before use, so the first name is hud_1, and afterwards `built` still
    // holds the number of the newest prefab. Tests rely on that to work out which file an error
    // should name.
    std::string name = "hud_" + std::to_string(++built);
    db.add_text("prefabs/" + name + ".json", json);
    return name;
  }
  /// Builds `key`, taps the middle of the screen, removes the build again and returns the calls that
  /// reached the object at `hud_path` below its root.
  std::vector<std::string> tap_middle(const std::string& key, const std::string& hud_path = "hud") {
    // The key is the bare name from add_prefab, while the text was stored under "prefabs/" with
    // ".json"; content errors report that longer form.
    game_object& ui = instantiate(world, *db.get<prefab>(key));
    auto& in = world.service<input_system>();
    // Both phases go in before any frame runs, and two frames follow before the result is read.
    in.inject_touch(0, touch_phase::began, {640, 360});
    in.inject_touch(0, touch_phase::ended, {640, 360});
    world.step_frames(2);
    // The lines are copied out while the probe still exists, because destroying the UI takes the
    // probe with it.
    std::vector<std::string> calls = ui.transform().find(hud_path)->object().get_component<hud_probe>()->lines();
    // The UI has to go before the next tap: callers loop over cases, and a leftover button at
    // mid-screen would compete for the same touch.
    world.destroy(ui);
    world.step(1.0f / 60);
    return calls;
  }
  /// The content error loading prefab text gives; one with empty parts when it loads.
  content_error load_error(const std::string& json) {
    try {
      // Getting the prefab loads it without building any object, so an error caught here comes
      // from the load itself and not from instantiation or a click.
      db.get<prefab>(add_prefab(json));
    } catch (const content_error& e) {
      return e;
    }
    // Reached when the load succeeded. The empty parts match none of the expected fields or
    // reasons, so a missing error shows up as failed comparisons in the calling test.
    return content_error("", "", "", "");
  }

  runtime world;
  asset_db db{"/nonexistent/content"};
  int built = 0;
};

// One working binding: the first three strings go into the JSON, and `call` is the line hud_probe
// should record, used as the trace label too.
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
      {"set_volume", "float", "0.25", "set_volume(0.25)"},
      {"reset", "none", "", "reset"},
      {"reset", "int", "5", "reset(5)"},  // an operation without a parameter is still called; the argument comes along
  };
  for (const binding_case& c : cases) {
    SCOPED_TRACE(c.call);
    // A fresh capture for each case keeps the error count from including an earlier case.
    log_capture log;
    // The whole list is compared, so a call made twice fails as surely as one not made.
    EXPECT_EQ(tap_middle(add_prefab(hud_prefab("hud_probe", c.operation, c.kind, c.arg))),
              std::vector<std::string>{c.call});
    EXPECT_EQ(log.count(log_level::error), 0);
  }
}

// One faulty binding, used both for JSON that must fail to load and for calls added by code that
// must be skipped when clicked. `error` holds the text after the "call 0 (...) on ...:" part,
// since the object path in that part differs between the two uses.
struct broken_case {
  const char* component;
  const char* operation;
  const char* kind;
  const char* arg;
  // Just the ending of the field name: "args" stands for "ui_button.on_click_args".
  const char* list;  // the list whose entry is at fault
  const char* error;
};

// Every way a single call can be wrong, each the fault of one list.
const broken_case broken_cases[] = {
    {"hud_probe", "resume_game", "float", "1.5", "arg_kinds", "resume_game takes int but the binding gives float"},
    {"hud_probe", "resume_game", "none", "", "arg_kinds", "resume_game takes int but the binding gives no argument"},
    {"hud_probe", "resume_game", "int", "one", "args", "argument \"one\" is not a valid int"},
    {"hud_probe", "resume_game", "integer", "1", "arg_kinds", "unknown argument kind \"integer\""},
    {"hud_probe", "resume_game", "value", "", "arg_kinds", "argument kind \"value\" but this event carries no value"},
    {"hud_probe", "jump", "none", "", "operations", "hud_probe has no operation \"jump\""},
    {"NoSuchHud", "resume_game", "int", "1", "components", "no component type is named \"NoSuchHud\""},
    {"ui_image", "resume_game", "int", "1", "components", "the target has no ui_image"},
};

TEST_F(ButtonBindingsTest, ABrokenBindingFailsTheLoadNamingTheFileTheButtonAndTheEntry) {
  for (const broken_case& c : broken_cases) {
    SCOPED_TRACE(c.error);
    // This has to come before `built` is read below, since building the prefab raises the counter.
    const content_error e = load_error(hud_prefab(c.component, c.operation, c.kind, c.arg));
    EXPECT_EQ(e.file(), "prefabs/hud_" + std::to_string(built) + ".json");
    EXPECT_EQ(e.object_path(), "ui/pause/resume");
    EXPECT_EQ(e.field(), std::string("ui_button.on_click_") + c.list + "[0]");
    // For the first case this gives: call 0 (hud_probe.resume_game) on "ui/hud": resume_game takes
    // int but the binding gives float.
    const std::string reason =
        std::string("call 0 (") + c.component + "." + c.operation + ") on \"ui/hud\": " + c.error;
    // Just the beginning is compared, so a message may go on after the expected text. A reason
    // shorter than expected is left whole by substr and fails the comparison.
    EXPECT_EQ(e.reason().substr(0, reason.size()), reason);
  }
}

TEST_F(ButtonBindingsTest, ListsThatDoNotLineUpFailTheLoad) {
  // Two operations face one target and one component, so there is no telling which entries belong
  // together.
  const content_error e = load_error(hud_prefab(R"({"name": "resume", "components": [{"type": "ui_button",
      "on_click_targets": ["@../../hud"], "on_click_components": ["hud_probe"],
      "on_click_operations": ["reset", "show"]}]})"));
  // The field has no index here, because the fault lies between the lists and not in one entry.
  EXPECT_EQ(e.field(), "ui_button.on_click_targets");
  // Searching backwards from position 0 can match at the very start or nowhere, which makes this a
  // "starts with" test.
  EXPECT_EQ(e.reason().rfind("bindings do not line up: 1 targets, 1 components, 2 operations", 0), 0u) << e.reason();
}

// A prefab placed by another file: its button's target is left open and wired by the placing file's override.
std::string open_pause_panel(const std::string& operation) {
  // The target is passed as a bare null, which leaves the entry present but open; the lists still
  // line up at one entry each.
  return R"({"name": "pause", "components": [{"type": "rect_transform", "anchor_min": [0, 0], "anchor_max": [1, 1],
             "size_delta": [0, 0]}], "children": [)" +
         button_json("resume", "null", "hud_probe", operation) + "]}";
}

std::string placing_prefab(const std::string& panel, const std::string& wired_to) {
  // The override picks the component by "resume:ui_button" and replaces just the target list, so
  // component and operation still come from the panel. Unlike button_json, this adds the quotes
  // around the reference. The path counts from the button in its final place: up through pause to
  // ui, then down to the sibling.
  return R"({"name": "ui", "components": [{"type": "canvas"}], "children": [
    {"name": "hud", "components": [{"type": "hud_probe"}]},
    {"name": "bare", "components": [{"type": "ui_image"}]},
    {"prefab": ")" +
         panel + R"(",
     "overrides": {"resume:ui_button": {"on_click_targets": [")" +
         wired_to + R"("]}}}]})";
}

TEST_F(ButtonBindingsTest, APrefabMayLeaveATargetOpenForTheFileThatPlacesItToWire) {
  // The panel needs its name first, because the placing prefab refers to it by that name.
  const std::string panel = add_prefab(open_pause_panel("reset"));
  ASSERT_NO_THROW(db.get<prefab>(panel)) << "an open target is no fault of the panel itself";
  EXPECT_EQ(tap_middle(add_prefab(placing_prefab(panel, "@../../hud"))), std::vector<std::string>{"reset"});

  // The object "bare" exists but has a ui_image and no hud_probe, so the reference resolves and
  // the component check is what fails.
  const content_error wrong = load_error(placing_prefab(panel, "@../../bare"));
  // The panel is hud_1, the working placement hud_2 and this one hud_3, so `built` points at the
  // placing file and not at the panel that declares the button.
  EXPECT_EQ(wrong.file(), "prefabs/hud_" + std::to_string(built) + ".json") << "the placing file is at fault";
  EXPECT_EQ(wrong.object_path(), "ui/pause/resume");
  EXPECT_EQ(wrong.field(), "ui_button.on_click_components[0]");
  EXPECT_EQ(wrong.reason(), "call 0 (hud_probe.reset) on \"ui/bare\": the target has no hud_probe");
}

TEST_F(ButtonBindingsTest, AnOpenTargetIsStillHeldToTheOperationsOfTheTypeItNames) {
  // With no object to look at, the named type alone is enough to tell that the operation does not
  // exist. The message therefore has no "on ..." part.
  const content_error e = load_error(open_pause_panel("jump"));
  EXPECT_EQ(e.field(), "ui_button.on_click_operations[0]");
  EXPECT_EQ(e.reason(), "call 0 (hud_probe.jump): hud_probe has no operation \"jump\"");
}

TEST_F(ButtonBindingsTest, AButtonReachesIntoANestedInstance) {
  // The probe sits one level below this prefab's root, so reaching it means going inside the
  // instance.
  const std::string hud = add_prefab(R"({"name": "hud_root", "children": [{"name": "hud",
      "components": [{"type": "hud_probe"}]}]})");
  // The instance is named "placed" in place of "hud_root", and the reference has to use that name.
  // The button hangs directly below ui, so a single ".." is enough.
  const std::string outer = add_prefab(R"({"name": "ui", "components": [{"type": "canvas"}], "children": [
      {"prefab": ")" + hud + R"(", "name": "placed"},
      )" + button_json("resume", "\"@../placed/hud\"", "hud_probe", "show", "bool", "1") +
                                       "]}");
  // The bool argument "1" is recorded as true, which shows that the text is converted before the
  // call.
  EXPECT_EQ(tap_middle(outer, "placed/hud"), std::vector<std::string>{"show(true)"});
}

TEST_F(ButtonBindingsTest, AScenesBindingNeedsItsTarget) {
  scene_manager scenes(world, &db);
  // The same null target that a prefab may leave open is a fault here, as a scene is not placed by
  // another file that could wire it.
  scenes.register_scene("menu", 0,
                        R"({"name": "menu", "objects": [{"name": "ui", "components": [{"type": "canvas"}],
      "children": [)" + button_json("play", "null", "hud_probe", "reset") +
                            "]}]}");
  try {
    scenes.load_scene("menu");
    // Reached when nothing was thrown; without it the test would pass silently.
    ADD_FAILURE() << "a scene button without a target loaded";
  } catch (const content_error& e) {
    EXPECT_EQ(e.object_path(), "ui/play");
    EXPECT_EQ(e.field(), "ui_button.on_click_targets[0]");
    EXPECT_EQ(e.reason(), "call 0 (hud_probe.reset): the target object is missing; name it with \"@path\"");
  }
}

TEST_F(ButtonBindingsTest, ASlidersBindingMayPassTheNewValueOnlyToAnOperationTakingAFloat) {
  // The kind "value" takes its argument from the event, so the args entry stays empty but must be
  // there to keep the lists lined up.
  auto slider = [](const std::string& operation) {
    return R"({"name": "ui", "children": [{"name": "hud", "components": [{"type": "hud_probe"}]},
        {"name": "volume", "components": [{"type": "ui_slider", "on_value_changed_targets": ["@../hud"],
         "on_value_changed_components": ["hud_probe"], "on_value_changed_operations": [")" +
           operation + R"("],
         "on_value_changed_arg_kinds": ["value"], "on_value_changed_args": [""]}]}]})";
  };
  EXPECT_NO_THROW(db.get<prefab>(add_prefab(slider("set_volume"))));
  // The slider's value counts as a float, so an operation taking int is refused with the same
  // message as a written float argument.
  const content_error e = load_error(slider("resume_game"));
  EXPECT_EQ(e.field(), "ui_slider.on_value_changed_arg_kinds[0]");
  EXPECT_EQ(e.reason(),
            "call 0 (hud_probe.resume_game) on \"ui/hud\": resume_game takes int but the binding gives float");
}

class ButtonCallsTest : public UiTest {
 protected:
  // Created outside the canvas, so its path is "hud" and not "ui/hud" as in the prefabs; the
  // expected log lines depend on this.
  hud_probe& hud = world.create_object("hud").add_component<hud_probe>();
  ui_button& button = element("ok", {{0, 0}, {100, 100}}).add_component<ui_button>();
};

TEST_F(ButtonCallsTest, BoundCallsRunInOrderBeforeTheListeners) {
  std::vector<std::string> order;
  button.on_click_calls().add(hud.object(), "hud_probe", "reset");
  button.on_click_calls().add(hud.object(), "hud_probe", "resume_game", "int", "7");
  // The listener notes how many calls the hud has recorded when it runs: 2 means both bound calls
  // came first, 0 would mean the listener did.
  button.on_click.add_listener([&] { order.push_back("listener, after " + std::to_string(hud.log.size())); });
  tap({50, 50});
  EXPECT_EQ(hud.lines(), (std::vector<std::string>{"reset", "resume_game(7)"}));
  EXPECT_EQ(order, std::vector<std::string>{"listener, after 2"});
}

TEST_F(ButtonCallsTest, ACallAddedByCodeThatCannotBeMadeLogsWhatIsWrongAndIsSkipped) {
  for (const broken_case& c : broken_cases) {
    SCOPED_TRACE(c.error);
    // The five lists run in parallel and must be emptied together; one left over would make the
    // next click fail for not lining up.
    button.on_click_targets.clear();
    button.on_click_components.clear();
    button.on_click_operations.clear();
    button.on_click_arg_kinds.clear();
    button.on_click_args.clear();
    button.on_click_calls().add(hud.object(), c.component, c.operation, c.kind, c.arg);
    // A good call after the broken one shows that the fault costs its own entry and nothing more.
    button.on_click_calls().add(hud.object(), "hud_probe", "reset");
    hud.clear();
    // The capture starts after the calls were added, so the message it finds comes from the click.
    log_capture log;
    button.click();
    EXPECT_EQ(hud.lines(), std::vector<std::string>{"reset"});
    EXPECT_TRUE(log.contains(std::string("ui_button on \"ui/ok\": on_click call 0 (") + c.component + "." +
                             c.operation + ") on \"hud\": " + c.error))
        << (log.entries().empty() ? "" : log.entries().front().text);
  }
}

TEST_F(ButtonCallsTest, ListsThatDoNotLineUpCallNothing) {
  button.on_click_calls().add(hud.object(), "hud_probe", "reset");
  // Going around add() lengthens one list alone, leaving two operations against one target and one
  // component.
  button.on_click_operations.push_back("show");
  log_capture log;
  button.click();
  // Even the first entry, complete in itself, is not called.
  EXPECT_TRUE(hud.log.empty());
  EXPECT_TRUE(
      log.contains("ui_button on \"ui/ok\": on_click bindings do not line up: 1 targets, 1 components, "
                   "2 operations"));
}

TEST_F(ButtonCallsTest, ADestroyedTargetIsReportedAndTheOtherCallsStillRun) {
  game_object& gone = world.create_object("gone");
  gone.add_component<hud_probe>();
  button.on_click_calls().add(gone, "hud_probe", "reset");
  button.on_click_calls().add(hud.object(), "hud_probe", "reset");
  // The target goes away after it was bound, so the binding is left holding a reference to an
  // object that no longer exists.
  world.destroy(gone);
  log_capture log;
  button.click();
  // No object path follows the call's name, since there is no object left to name.
  EXPECT_TRUE(log.contains("on_click call 0 (hud_probe.reset): the target object is missing"));
  EXPECT_EQ(hud.lines(), std::vector<std::string>{"reset"});
}

// A bound call that takes its own button away, as a click that switches scenes does.
class button_remover : public behaviour {
  VX_COMPONENT(button_remover)

 public:
  // A ref turns false once its object is destroyed, which lets the test see that the button went.
  ref<game_object> button;
  void remove() {
    if (button) world().destroy(*button);
  }
};

// Bindings find an operation by its text name, so `remove` must be listed here to be callable from
// one.
void button_remover::describe(type_builder<button_remover>& t) { t.message<&button_remover::remove>("remove"); }

VX_REGISTER_COMPONENT(button_remover)

TEST_F(ButtonCallsTest, ABoundCallThatRemovesItsButtonLeavesTheListenersUncalled) {
  // The remover lives on the hud, so it outlasts the button it destroys and can be inspected
  // afterwards.
  auto& remover = hud.object().add_component<button_remover>();
  remover.button = ref<game_object>(&button.object());
  bool listened = false;
  button.on_click_calls().add(hud.object(), "button_remover", "remove");
  button.on_click.add_listener([&] { listened = true; });
  // From here on `button` refers to a destroyed component, so the checks below use the remover's
  // ref and the local flag instead.
  button.click();
  EXPECT_FALSE(remover.button) << "the button is gone";
  EXPECT_FALSE(listened) << "its listeners went with it";
}

}  // namespace
}  // namespace vx::ui_test
