/*
 * Collects injected events in a queue and turns them into one fixed state per frame. frame_begin
 * first ages the previous state, then applies the queue in order, keeps back what has to wait, and
 * publishes the result. tracked_ is the working record of fingers, while touches_ is the copy that
 * queries read. Mouse calls add their finger events at injection time, so they go by the button
 * state the queue will lead to, not the one already applied.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace vx {

input_system::input_system(runtime& world) : world_(world) {}

const touch& input_system::get_touch(int index) const {
  if (index < 0 || index >= touch_count())
    throw std::out_of_range("get_touch(" + std::to_string(index) + ") with " + std::to_string(touch_count()) +
                            " touches this frame");
  return touches_[static_cast<size_t>(index)];
}

const touch* input_system::find_touch(int finger_id) const {
  for (const touch& t : touches_)
    if (t.finger_id == finger_id) return &t;
  return nullptr;
}

// ---------------------------------------------------------------- injection

void input_system::inject_touch(int finger_id, touch_phase phase, vec2 position) {
  queue_.push_back({event_kind::touch, finger_id, phase, false, position});
}

void input_system::inject_key(key k, bool down) {
  // Checked before index() is used, which would quietly turn a code past the table into 0.
  if (k == key::none || static_cast<int>(k) >= key_count) {
    report_misuse("inject_key: no such key (code " + std::to_string(static_cast<int>(k)) + ")",
                  "pass one of the named keys of vx::key");
    return;
  }
  queue_.push_back({event_kind::key, index(k), touch_phase::began, down, {}});
}

void input_system::inject_mouse_button(mouse_button b, bool down, vec2 position) {
  if (static_cast<int>(b) < 0 || static_cast<int>(b) >= button_count) {
    report_misuse("inject_mouse_button: no such button (" + std::to_string(static_cast<int>(b)) + ")",
                  "pass one of vx::mouse_button");
    return;
  }
  // On a release the left button still counts as held here, so a drag to the release point is
  // queued before the lift. If that point is new, finger 0 moves in one frame and ends in the
  // next.
  inject_mouse_move(position);
  queue_.push_back({event_kind::button, index(b), touch_phase::began, down, position});
  // A repeated press or release stops here, so it queues no second touch event.
  if (b != mouse_button::left || down == queued_left_down_) return;
  queued_left_down_ = down;
  if (simulate_touch_) inject_touch(mouse_finger_id, down ? touch_phase::began : touch_phase::ended, position);
}

void input_system::inject_mouse_move(vec2 position) {
  queue_.push_back({event_kind::mouse_move, 0, touch_phase::moved, false, position});
  if (simulate_touch_ && queued_left_down_) inject_touch(mouse_finger_id, touch_phase::moved, position);
}

void input_system::inject_mouse_scroll(vec2 delta) {
  queue_.push_back({event_kind::scroll, 0, touch_phase::moved, false, delta});
}

void input_system::inject_event(const input_event& e) {
  // Key codes start at 1 because 0 is key::none, while button codes start at 0. The switch tables
  // index by these codes without a check of their own.
  const bool known = e.what == event_kind::key      ? e.code > 0 && e.code < key_count
                     : e.what == event_kind::button ? e.code >= 0 && e.code < button_count
                                                    : true;
  if (!known) {
    log_error("inject_event: no such " + std::string(e.what == event_kind::key ? "key" : "button") + " (code " +
              std::to_string(e.code) + ")");
    return;
  }
  queue_.push_back(e);
  // Keeps the flag in step with the queue, so a later inject_mouse_move knows whether the button
  // is held.
  if (e.what == event_kind::button && e.code == static_cast<int>(mouse_button::left)) queued_left_down_ = e.down;
}

void input_system::set_simulate_touch_with_mouse(bool on) {
  if (simulate_touch_ && !on && queued_left_down_) {
    vec2 at = mouse_position_;
    // The last queued move wins over mouse_position_, which only reflects moves already applied,
    // so the finger ends where the queue will leave the pointer.
    for (const input_event& e : queue_)
      if (e.what == event_kind::mouse_move) at = e.position;
    inject_touch(mouse_finger_id, touch_phase::ended, at);
  }
  simulate_touch_ = on;
}

// ---------------------------------------------------------------- frame start

void input_system::frame_begin() {
  // Has to precede the events: it drops lifted fingers, so a waiting press starts a new touch, and
  // clears the changed marks that made events wait.
  retire_touches();
  keys_.begin_frame();
  buttons_.begin_frame();
  scroll_ = {};

  // Events of a finger, key or button that already changed this frame wait, in order, behind it.
  std::vector<input_event> pending;
  pending.swap(queue_);  // an observer may inject while the queue is walked
  std::vector<input_event> waiting;
  std::vector<std::pair<event_kind, int>> blocked;
  for (const input_event& e : pending) {
    std::pair<event_kind, int> source{e.what, e.code};
    // Once one event of a source waits, its later ones must too. For a key that is up, take down,
    // up, down in one frame: the up waits, and without this the second down would pass as a repeat
    // and be lost.
    bool is_blocked = std::find(blocked.begin(), blocked.end(), source) != blocked.end();
    if (is_blocked || !apply(e)) {
      if (!is_blocked) blocked.push_back(source);
      waiting.push_back(e);
    } else if (observer_) {
      observer_(e, world_.clock().frame_count());
    }
  }
  // Events injected by the observer during the walk are newer, so they go behind those that
  // waited.
  waiting.insert(waiting.end(), queue_.begin(), queue_.end());
  queue_.swap(waiting);
  publish_touches();
}

bool input_system::apply(const input_event& e) {
  switch (e.what) {
    case event_kind::touch: return apply_touch(e.code, e.phase, e.position);
    case event_kind::key: return keys_.apply(e.code, e.down);
    case event_kind::button: return buttons_.apply(e.code, e.down);
    // Moves and scrolls never wait: the last position wins, and scroll amounts add up from the
    // zero set at frame start.
    case event_kind::mouse_move: mouse_position_ = e.position; return true;
    case event_kind::scroll: scroll_ += e.position; return true;
  }
  return true;
}

template <int N>
bool input_system::switch_table<N>::apply(int code, bool pressed) {
  auto i = static_cast<size_t>(code);
  if (held[i] == pressed) return true;  // a repeat of the state it is in changes nothing
  // Comes after the repeat test, so a repeat never holds up the events behind it.
  if (changed[i]) return false;
  held[i] = pressed;
  (pressed ? down : up)[i] = true;
  changed[i] = true;
  return true;
}

bool input_system::apply_touch(int finger_id, touch_phase phase, vec2 position) {
  tracked_touch* t = tracked(finger_id);
  if (phase == touch_phase::stationary) {
    report_misuse("inject_touch: finger " + std::to_string(finger_id) + " stationary ignored",
                  "inject only began, moved and ended; the input system works stationary out itself",
                  log_level::warning);
    // True means the event is finished with, not that it had an effect; false would put it back in
    // the queue every frame.
    return true;
  }
  if (phase == touch_phase::began && !t) {
    begin_touch(finger_id, position);
    return true;
  }
  if (!t) {
    report_misuse(std::string("inject_touch: finger ") + std::to_string(finger_id) + " " + touch_phase_name(phase) +
                      " but that finger is not down; ignored",
                  "inject began first", log_level::warning);
    return true;
  }
  bool is_move = phase == touch_phase::moved || phase == touch_phase::began;
  // Only moves can join a frame that already has a move. Began, a move to a new position and
  // ended, injected together, thus take three frames.
  if (t->changed && !(is_move && t->state.phase == touch_phase::moved)) return false;
  if (phase == touch_phase::began)
    report_misuse("inject_touch: finger " + std::to_string(finger_id) + " began while already down; taken as a move",
                  "end a touch before beginning it again", log_level::warning);
  if (is_move && position == t->state.position) return true;  // no change, so nothing has to wait for it
  // Only the first change of a frame sets the phase; merged moves just add to the delta. Going
  // from x 10 to 14 to 20 sums 4 and 6 into 10.
  if (!t->changed) {
    t->state.phase = is_move ? touch_phase::moved : phase;
    t->changed = true;
  }
  t->state.delta_position += position - t->state.position;
  t->state.position = position;
  return true;
}

void input_system::begin_touch(int finger_id, vec2 position) {
  // The clock is read when the press is applied, so time spent in the queue counts.
  double now = world_.clock().precise_real_time();
  bool follows =
      now - last_press_.time <= multi_tap_seconds && distance(position, last_press_.position) <= multi_tap_pixels;
  // Each press, by whatever finger, is measured against the one just before it. Presses in one
  // spot at 0, 0.3 and 0.6 seconds count as taps 1, 2 and 3, though the outer two are more than
  // 0.4 apart. The initial time of -1e9 makes the first press count as 1.
  last_press_ = {position, now, follows ? last_press_.taps + 1 : 1};
  tracked_.push_back({{finger_id, position, {}, touch_phase::began, last_press_.taps}, true});
}

input_system::tracked_touch* input_system::tracked(int finger_id) {
  for (tracked_touch& t : tracked_)
    if (t.state.finger_id == finger_id) return &t;
  return nullptr;
}

void input_system::retire_touches() {
  // A lifted finger is removed one frame late, so its ended or canceled phase has been published
  // for a full frame.
  std::erase_if(tracked_, [](const tracked_touch& t) {
    return t.state.phase == touch_phase::ended || t.state.phase == touch_phase::canceled;
  });
  for (tracked_touch& t : tracked_) {
    t.state.phase = touch_phase::stationary;
    t.state.delta_position = {};
    t.changed = false;
  }
}

void input_system::publish_touches() {
  // Refilling the list invalidates pointers and references handed out for the previous frame.
  touches_.clear();
  for (tracked_touch& t : tracked_) {
    // Moves that came back to where the finger was leave it stationary.
    if (t.state.phase == touch_phase::moved && t.state.delta_position == vec2{})
      t.state.phase = touch_phase::stationary;
    touches_.push_back(t.state);
  }
}

}  // namespace vx
