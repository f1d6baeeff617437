/*
 * Answers host calls with panels built from the game's own UI. invoke() looks a method up among
 * the videos, then the panels, then the links, and passes anything else to desktop_host_activity.
 * Videos and plain panels share open_panel(), which tells them apart by whether the reward names a
 * method. A video's host_ad_panel counts down in update() and posts its reward once, while close()
 * destroys the panel's root object and can come before or after that.
 */
#include "engine/platform/backend_sdl/panel_host_activity.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace vx {
namespace {

// Above every canvas the game has.
constexpr int panel_sort_order = 10000;

game_object& element(runtime& world, const char* name, game_object& parent, vec2 anchor_min, vec2 anchor_max,
                     vec2 position, vec2 size) {
  game_object& o = world.create_object(name, &parent.transform());
  auto& r = o.add_component<rect_transform>();
  r.anchor_min = anchor_min;
  r.anchor_max = anchor_max;
  r.anchored_position = position;
  r.size_delta = size;
  return o;
}

ui_text& label(game_object& o, std::string text, int size) {
  auto& t = o.add_component<ui_text>();
  t.text = std::move(text);
  t.font_size = size;
  t.tint = color{1, 1, 1, 1};
  t.set_alignment(text_alignment::middle_center);
  return t;
}

// Rounds up, so 4.2 seconds left reads "5 s" and 0.3 reads "1 s"; the line does not show 0 while
// there is still time to watch.
std::string countdown_line(float seconds_left) {
  return "Reward in " + std::to_string(static_cast<int>(std::ceil(seconds_left))) + " s";
}

// A rewarded video is a full-window panel: a backdrop that takes every press, a caption, a countdown line and
// a close button. An ad or a notice without a reward is a small card low on the left with its own close button, so
// the screen it appears over stays usable, as a phone host's banner-sized custom ad leaves it.
host_ad_panel* open_panel(const std::string& caption, float seconds, host_answer reward) {
  runtime* world = runtime::current_or_null();
  // Without a runtime there is nowhere to put objects; the null result lets invoke() send a
  // video's reward another way.
  if (!world) return nullptr;
  // One panel at a time: the earlier one is closed first, and a video cut short this way pays
  // nothing.
  if (host_ad_panel* old = panel_host_activity::showing()) old->close();
  // Must be decided before the reward is moved into the panel further down.
  const bool full_window = !reward.method.empty();
  game_object& root = world->create_object("host_ad_panel");
  root.add_component<canvas>().sort_order = panel_sort_order;
  if (full_window)
    element(*world, "backdrop", root, {0, 0}, {1, 1}, {0, 0}, {0, 0}).add_component<ui_image>().tint =
        color{0.05f, 0.05f, 0.08f, 1};
  game_object& box = full_window ? element(*world, "box", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 360})
                                 : element(*world, "box", root, {0, 0}, {0, 0}, {250, 165}, {360, 150});
  box.add_component<ui_image>().tint = color{0.15f, 0.2f, 0.28f, 1};
  label(element(*world, "caption", box, {0, 0.5f}, {1, 1}, {0, 0}, {0, 0}), caption, full_window ? 40 : 28);
  ui_text& count = label(element(*world, "countdown", box, {0, 0}, {1, 0.5f}, {0, 0}, {0, 0}), "", 30);
  game_object& close = full_window ? element(*world, "close_button", root, {1, 1}, {1, 1}, {-90, -50}, {160, 70})
                                   : element(*world, "close_button", root, {0, 0}, {0, 0}, {360, 122}, {120, 48});
  close.add_component<ui_image>().tint = color{0.6f, 0.2f, 0.2f, 1};
  label(element(*world, "label", close, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "CLOSE", full_window ? 28 : 24);
  auto& panel = root.add_component<host_ad_panel>();
  panel.seconds_left = seconds;
  panel.reward = std::move(reward);
  panel.countdown = ref<ui_text>(&count);
  count.text = seconds > 0 ? countdown_line(seconds) : "";
  // The listener holds a ref, not a raw pointer, and tests it first, so a click that arrives after
  // the panel is gone does nothing.
  close.add_component<ui_button>().on_click.add_listener([p = ref<host_ad_panel>(&panel)] {
    if (p) p->close();
  });
  return &panel;
}

}  // namespace

void host_ad_panel::describe(type_builder<host_ad_panel>& t) { t.field<&host_ad_panel::seconds_left>("seconds_left"); }

void host_ad_panel::update() {
  // A panel without a reward has nothing to count, and a paid one must not pay again.
  if (paid_ || reward.method.empty()) return;
  // Unscaled time keeps the countdown running at real speed when the game changes its time scale.
  // The clamp stops at 0: with 0.01 s left and a step of 0.016 s the result is 0, and the reward
  // goes out in this same update.
  seconds_left = std::max(0.0f, seconds_left - world().clock().unscaled_delta_time());
  if (seconds_left > 0) {
    if (countdown) countdown->text = countdown_line(seconds_left);
    return;
  }
  paid_ = true;
  if (countdown) countdown->text = "Reward earned - close to go on";
  host_callbacks::post(reward.object_name, reward.method, reward.text);
}

void host_ad_panel::close() {
  // Closing twice is harmless, since an object already being destroyed is left alone.
  if (!object().is_destroying()) world().destroy(object());
}

void panel_host_activity::play_video_for(std::string method, host_answer reward, float seconds) {
  // Registering a method again replaces its earlier entry. A method that is also registered as a
  // panel or a link still plays the video, because invoke() looks here first.
  videos_[std::move(method)] = {std::move(reward), seconds};
}

void panel_host_activity::show_panel_for(std::string method, std::string caption) {
  panels_[std::move(method)] = std::move(caption);
}

void panel_host_activity::open_link_for(std::string method, std::function<std::string()> url) {
  links_[std::move(method)] = std::move(url);
}

host_ad_panel* panel_host_activity::showing() {
  runtime* world = runtime::current_or_null();
  if (!world) return nullptr;
  // A closed panel may still be found while its object is being destroyed, so it is skipped;
  // otherwise open_panel() could take it for the one on screen.
  for (host_ad_panel* p : world->find_objects_of_type<host_ad_panel>())
    if (!p->object().is_destroying()) return p;
  return nullptr;
}

void panel_host_activity::invoke(const std::string& method, const std::vector<std::string>& args) {
  if (auto v = videos_.find(method); v != videos_.end()) {
    log_info("host call " + method + ": a rewarded video of " + std::to_string(v->second.seconds) + " s");
    // When no panel can be opened the reward is posted from here with the video's seconds, so the
    // game still gets its answer.
    if (!open_panel("Advertisement", v->second.seconds, v->second.reward))
      host_callbacks::post(v->second.reward.object_name, v->second.reward.method, v->second.reward.text,
                           v->second.seconds);
    return;
  }
  if (auto p = panels_.find(method); p != panels_.end()) {
    log_info("host call " + method + ": " + p->second);
    // The empty answer has no method, which makes open_panel() choose the small card and update()
    // skip the countdown.
    open_panel(p->second, 0, {});
    return;
  }
  if (auto l = links_.find(method); l != links_.end()) {
    // Calling an empty std::function would throw, so a missing one counts as an empty address. The
    // function runs on each call, so the address can change between calls.
    const std::string url = l->second ? l->second() : std::string();
    log_info("host call " + method + ": opens \"" + url + "\"");
    if (!url.empty()) application::open_url(url);
    return;
  }
  desktop_host_activity::invoke(method, args);
}

VX_REGISTER_COMPONENT(host_ad_panel)

}  // namespace vx
