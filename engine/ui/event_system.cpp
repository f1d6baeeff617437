/*
 * Turns the touches of the input service into pointer events on UI objects. A touch that begins is
 * raycast through the root canvases, and a record in pointers_ keeps the object hit and the
 * receiver for each kind of event: that object or its nearest ancestor with an enabled handler.
 * Later moves and the release go to these stored receivers, wherever the finger is by then. A
 * click also needs a second raycast at the release point to lead back to the same receiver.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/object_path.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace vx {
namespace {

template <class Handler>
bool has_handler(const game_object& o) {
  for (const auto& c : o.components())
    if (c->is_active_and_enabled() && dynamic_cast<Handler*>(c.get())) return true;
  return false;
}

// An enabled image marked as raycast target stops the pointer even with no handler, and an enabled
// handler stops it even with no image; otherwise the ray goes on to what lies behind.
bool takes_pointer(const game_object& o) {
  for (const auto& c : o.components()) {
    if (!c->is_active_and_enabled()) continue;
    if (auto* image = dynamic_cast<const ui_image*>(c.get()); image && image->raycast_target) return true;
    if (dynamic_cast<const pointer_down_handler*>(c.get()) || dynamic_cast<const pointer_up_handler*>(c.get()) ||
        dynamic_cast<const drag_handler*>(c.get()) || dynamic_cast<const pointer_click_handler*>(c.get()))
      return true;
  }
  return false;
}

game_object* parent_object(const game_object& o) {
  vx::transform* parent = o.transform().parent();
  return parent ? &parent->object() : nullptr;
}

/// The hit object or its nearest ancestor with an enabled Handler, or null.
template <class Handler>
game_object* receiver_of(game_object* hit) {
  for (game_object* o = hit; o; o = parent_object(*o))
    if (has_handler<Handler>(*o)) return o;
  return nullptr;
}

/// Calls `call` on every enabled Handler of the object; a handler that throws is logged and the rest go on.
template <class Handler, class Call>
void deliver(const ref<game_object>& target, const char* what, Call&& call) {
  game_object* o = target.get();
  if (!o || !o->active_in_hierarchy()) return;
  // Gathered first: a handler may add or remove components.
  std::vector<ref<component>> receivers;
  for (const auto& c : o->components())
    if (c->is_active_and_enabled() && dynamic_cast<Handler*>(c.get())) receivers.emplace_back(c.get());
  for (const ref<component>& r : receivers) {
    component* c = r.get();
    // Checked again because an earlier handler in this loop may have destroyed or disabled this
    // component.
    if (!c || !c->is_active_and_enabled()) continue;
    try {
      call(*dynamic_cast<Handler*>(c));
    } catch (const std::exception& e) {
      log_error(std::string("exception in ") + what + " of " + ui_detail::describe(*c) + ": " + e.what());
    }
  }
}

}  // namespace

// The input service is made first so that it applies this frame's events before pointer events go out.
event_system::event_system(runtime& world) : input_(world.service<input_system>()) {}

void event_system::add_canvas(canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), ref<canvas>(c)) == canvases_.end()) canvases_.emplace_back(c);
}

void event_system::remove_canvas(canvas& c) {
  // Entries whose canvas is already gone are dropped in the same sweep.
  std::erase_if(canvases_, [&](const ref<canvas>& r) { return !r || r.get() == &c; });
}

std::vector<canvas*> event_system::canvases_back_to_front() const {
  std::vector<canvas*> out;
  for (const ref<canvas>& r : canvases_)
    if (canvas* c = r.get(); c && c->is_active_and_enabled() && c->is_root()) out.push_back(c);
  // The sort is stable, so among equal sort orders the canvas enabled last lies on top.
  std::stable_sort(out.begin(), out.end(),
                   [](const canvas* a, const canvas* b) { return a->sort_order < b->sort_order; });
  return out;
}

game_object* event_system::raycast(vec2 screen_point) const {
  std::vector<canvas*> order = canvases_back_to_front();
  // Both walks run backwards, so the first match is the topmost: with sort orders 0 and 5, all of
  // canvas 5 is searched before canvas 0.
  for (auto c = order.rbegin(); c != order.rend(); ++c) {
    std::vector<rect_transform*> elements = elements_back_to_front(**c);
    for (auto e = elements.rbegin(); e != elements.rend(); ++e)
      if (takes_pointer((*e)->object()) && (*e)->contains(screen_point)) return &(*e)->object();
  }
  return nullptr;
}

bool event_system::is_pointer_over_ui(int finger_id) const {
  const touch* t = input_.find_touch(finger_id);
  return t && raycast(t->position) != nullptr;
}

// Tells where the press began, not where the finger is now, so sliding off the element does not
// change the answer.
bool event_system::is_pointer_pressed_on_ui(int finger_id) const {
  const pointer_state* p = find(finger_id);
  return p && p->hit;
}

game_object* event_system::pressed_object(int finger_id) const {
  const pointer_state* p = find(finger_id);
  return p ? p->hit.get() : nullptr;
}

const event_system::pointer_state* event_system::find(int finger_id) const {
  for (const pointer_state& p : pointers_)
    if (p.finger_id == finger_id) return &p;
  return nullptr;
}

void event_system::frame_begin() {
  // Copied: a handler may inject input, which must not disturb this walk.
  std::vector<touch> touches = input_.touches();
  for (const touch& t : touches) {
    switch (t.phase) {
      case touch_phase::began: press(t); break;
      case touch_phase::moved: drag(t); break;
      case touch_phase::stationary: break;
      case touch_phase::ended:
      case touch_phase::canceled: release(t); break;
    }
  }
}

void event_system::press(const touch& t) {
  // Drops any record left from an earlier press of this finger, so there is at most one per
  // finger_id.
  std::erase_if(pointers_, [&](const pointer_state& p) { return p.finger_id == t.finger_id; });
  game_object* hit = raycast(t.position);
  pointer_state p{t.finger_id,
                  t.position,
                  t.tap_count,
                  hit,
                  receiver_of<pointer_down_handler>(hit),
                  receiver_of<pointer_up_handler>(hit),
                  receiver_of<drag_handler>(hit),
                  receiver_of<pointer_click_handler>(hit)};
  // Stored before the handlers run, so pressed_object already reports this press inside
  // on_pointer_down.
  pointers_.push_back(p);
  pointer_event e{t.finger_id, t.position, {}, t.position, t.tap_count};
  deliver<pointer_down_handler>(p.down, "on_pointer_down", [&](pointer_down_handler& h) { h.on_pointer_down(e); });
}

void event_system::drag(const touch& t) {
  const pointer_state* p = find(t.finger_id);
  if (!p) return;
  pointer_event e{t.finger_id, t.position, t.delta_position, p->press_position, p->tap_count};
  // Copied out of the record, as p would dangle if a handler's actions changed pointers_.
  ref<game_object> target = p->drag;
  deliver<drag_handler>(target, "on_drag", [&](drag_handler& h) { h.on_drag(e); });
}

void event_system::release(const touch& t) {
  const pointer_state* found = find(t.finger_id);
  if (!found) return;
  // Copied and then erased before delivery, so pressed_object is already null for this finger
  // inside on_pointer_up and on_pointer_click.
  pointer_state p = *found;
  std::erase_if(pointers_, [&](const pointer_state& s) { return s.finger_id == t.finger_id; });
  pointer_event e{t.finger_id, t.position, t.delta_position, p.press_position, p.tap_count};
  deliver<pointer_up_handler>(p.up, "on_pointer_up", [&](pointer_up_handler& h) { h.on_pointer_up(e); });
  if (t.phase != touch_phase::ended || !p.click) return;
  // Pressing a button's label and releasing on its image still clicks, since both lead to the same
  // receiver. The raycast runs after on_pointer_up, so a handler that hides the button there
  // prevents the click.
  if (receiver_of<pointer_click_handler>(raycast(t.position)) != p.click.get()) return;
  deliver<pointer_click_handler>(p.click, "on_pointer_click", [&](pointer_click_handler& h) { h.on_pointer_click(e); });
}

}  // namespace vx
