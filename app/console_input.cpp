// Console commands that act as the player's hands and eyes: taps on UI elements, raw touches, drags and
// keys through the input system, and the buttons and texts on show.
#include <cmath>
#include <string>

#include "app/console_commands.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/key.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"

namespace app::console_detail {
namespace {

using json = nlohmann::json;

/// Largest finger number a script may use.
constexpr int max_finger = 9;
/// Screen pixels a script may reach beyond the screen's edges (a drag may start or end off screen).
constexpr int max_pixel = 100000;

json rounded(float v) { return std::round(v * 100) / 100; }

json rect_json(const vx::rect& r) { return {rounded(r.min.x), rounded(r.min.y), rounded(r.max.x), rounded(r.max.y)}; }

vx::input_system& input_of(command_call& c) { return c.world().service<vx::input_system>(); }

// The lowest finger neither the script nor the bot holds, for a tap or a drag of the console's own.
int free_finger(const command_call& c) {
  for (int f = 0;; ++f)
    if (!c.state.fingers_down.contains(f) && (!c.state.bot || f < 1 || f > 3)) return f;
}

vx::vec2 point_arg(command_call& c, size_t first) {
  const vx::vec2 p{c.float_arg(first, "x"), c.float_arg(first + 1, "y")};
  if (std::fabs(p.x) > max_pixel || std::fabs(p.y) > max_pixel)
    throw command_error("the point (" + c.arg(first) + ", " + c.arg(first + 1) + ") lies too far off the screen");
  return p;
}

// Whether a tap that lands on `hit` reaches `element`: the hit is the element, lies inside it, or is the
// ancestor that takes the element's pointer input for it (a button around its caption).
bool reaches(const vx::game_object& hit, const vx::game_object& element) {
  return hit.transform().is_child_of(element.transform()) || element.transform().is_child_of(hit.transform());
}

// The caption of a button: the text of its first ui_text child (or its own).
std::string caption_of(const vx::game_object& button) {
  const auto* text = button.get_component_in_children<vx::ui_text>();
  return text ? text->text : std::string();
}

}  // namespace

void tap(command_call& c) {
  vx::game_object& element = object_at(c.world(), c.arg(0));
  const std::string path = path_of(element);
  if (const vx::game_object* off = switched_off(element))
    throw command_error("'" + path + "' is hidden ('" + path_of(*off) + "' is switched off)");
  const auto* area = element.get_component<vx::rect_transform>();
  if (!area) throw command_error("'" + path + "' has no rect (no rect_transform): it is not a UI element");
  const vx::vec2 at = area->screen_rect().center();
  const vx::game_object* hit = c.world().service<vx::event_system>().raycast(at);
  if (!hit) throw command_error("nothing at the centre of '" + path + "' takes a tap (it takes no pointer input)");
  if (!reaches(*hit, element))
    throw command_error("'" + path + "' is covered at its centre by '" + path_of(*hit) + "'");
  const int finger = free_finger(c);
  auto& input = input_of(c);
  input.inject_touch(finger, vx::touch_phase::began, at);
  c.step();
  input.inject_touch(finger, vx::touch_phase::ended, at);
  c.step();
  c.answer["at"] = {rounded(at.x), rounded(at.y)};
}

void touch(command_call& c) {
  const std::string& phase = c.arg(0);
  const vx::vec2 at = point_arg(c, 1);
  const int finger = c.arg_count() > 3 ? c.int_arg(3, "the finger", 0, max_finger) : 0;
  const bool down = c.state.fingers_down.contains(finger);
  vx::touch_phase injected = vx::touch_phase::began;
  if (phase == "down") {
    if (down) throw command_error("finger " + std::to_string(finger) + " is down already");
    c.state.fingers_down.insert(finger);
  } else if (phase == "move" || phase == "up") {
    if (!down) throw command_error("finger " + std::to_string(finger) + " is not down (touch down first)");
    injected = phase == "move" ? vx::touch_phase::moved : vx::touch_phase::ended;
    if (phase == "up") c.state.fingers_down.erase(finger);
  } else {
    throw command_error("touch takes down, move or up, not '" + phase + "'");
  }
  input_of(c).inject_touch(finger, injected, at);
  c.answer["finger"] = finger;
}

void drag(command_call& c) {
  const vx::vec2 from = point_arg(c, 0), to = point_arg(c, 2);
  const int frames = c.int_arg(4, "the number of frames", 2, max_frames);
  const int finger = free_finger(c);
  auto& input = input_of(c);
  // Down on the first frame, on the way for the frames between, up at the end on the last.
  input.inject_touch(finger, vx::touch_phase::began, from);
  c.step();
  for (int i = 1; i < frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames - 1);
    input.inject_touch(finger, i + 1 < frames ? vx::touch_phase::moved : vx::touch_phase::ended,
                       from + (to - from) * t);
    c.step();
  }
  c.answer["finger"] = finger;
  c.answer["frames"] = frames;
}

void key(command_call& c) {
  const vx::key k = vx::key_from_name(c.arg(0));
  if (k == vx::key::none)
    throw command_error("no key named '" + c.arg(0) +
                        "' (a to z, 0 to 9, escape, space, enter, backspace, tab, "
                        "left shift ... right alt, up, down, left, right, f1 to f12)");
  auto& input = input_of(c);
  input.inject_key(k, true);
  c.step();
  input.inject_key(k, false);
  c.step();
  c.answer["key"] = std::string(vx::key_name(k));
}

void buttons(command_call& c) {
  json shown_buttons = json::array(), shown_texts = json::array();
  for (vx::ui_button* b : c.world().find_objects_of_type<vx::ui_button>()) {
    const auto* area = b->object().get_component<vx::rect_transform>();
    if (!area) continue;
    shown_buttons.push_back({{"path", path_of(b->object())},
                             {"rect", rect_json(area->screen_rect())},
                             {"caption", caption_of(b->object())}});
  }
  for (vx::ui_text* t : c.world().find_objects_of_type<vx::ui_text>()) {
    const auto* area = t->object().get_component<vx::rect_transform>();
    if (!area || !t->enabled()) continue;
    shown_texts.push_back(
        {{"path", path_of(t->object())}, {"rect", rect_json(area->screen_rect())}, {"text", t->text}});
  }
  c.answer["screen"] = {vx::screen::width(), vx::screen::height()};
  c.answer["buttons"] = std::move(shown_buttons);
  c.answer["texts"] = std::move(shown_texts);
}

}  // namespace app::console_detail
