// The runtime's input: touches, keys and the mouse as seen by this frame, fed by injected events.
//
// The desktop player, the autoplay bot and tests all inject the same events. Events wait in a queue
// and are applied when the next frame begins (before any start or update), so every component of a frame
// sees the same state. Each finger, key and button changes at most once per frame: a press and a release
// injected together show up as "began" in one frame and "ended" in the next, and moves of one frame are
// merged into one "moved" with the summed delta.
//
// With simulate_touch_with_mouse (on by default) the left mouse button also drives finger 0: press,
// drag and release become touch 0 began, moved and ended.
//
// An observer (one slot) is told of every event as a frame applies it, with that frame's number, so a
// recording holds exactly what reached the engine; inject_event queues such an event back unchanged.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/key.h"
#include "engine/input/touch.h"
#include "engine/math/vec.h"

namespace vx {

/// One input event as the queue holds it and a frame applies it.
struct input_event {
  enum class kind { touch, key, button, mouse_move, scroll };
  kind what = kind::touch;
  /// The finger id, the key's code or the mouse button's number.
  int code = 0;
  /// Touches only.
  touch_phase phase = touch_phase::began;
  /// Keys and buttons: pressed, else released.
  bool down = false;
  /// Pixels from the bottom left; for scroll, the wheel's movement.
  vec2 position;
};

class input_system final : public runtime_system {
 public:
  /// A press within this many seconds of the previous one ...
  static constexpr float multi_tap_seconds = 0.4f;
  /// ... and within this many pixels of it counts as the next tap of a multi-tap.
  static constexpr float multi_tap_pixels = 40.0f;
  /// The finger the left mouse button drives.
  static constexpr int mouse_finger_id = 0;

  /// Made by `world.service<input_system>()`; reads the runtime's real-time clock for multi-taps.
  explicit input_system(runtime& world);

  // ---- this frame's state
  /// Fingers down this frame, including those that lifted as it began.
  int touch_count() const { return static_cast<int>(touches_.size()); }
  /// The touch at `index` (0 .. touch_count() - 1); throws std::out_of_range otherwise.
  const touch& get_touch(int index) const;
  /// This frame's touches, in the order the fingers went down.
  const std::vector<touch>& touches() const { return touches_; }
  /// The touch of that finger this frame, or null.
  const touch* find_touch(int finger_id) const;

  /// Held down this frame.
  bool get_key(key k) const { return keys_.held[index(k)]; }
  /// Went down when this frame began.
  bool get_key_down(key k) const { return keys_.down[index(k)]; }
  /// Went up when this frame began.
  bool get_key_up(key k) const { return keys_.up[index(k)]; }

  /// Pixels, origin at the bottom left.
  vec2 mouse_position() const { return mouse_position_; }
  /// Held, went down, went up: like the keys.
  bool get_mouse_button(mouse_button b) const { return buttons_.held[index(b)]; }
  bool get_mouse_button_down(mouse_button b) const { return buttons_.down[index(b)]; }
  bool get_mouse_button_up(mouse_button b) const { return buttons_.up[index(b)]; }
  /// Wheel movement that arrived for this frame (y is the usual wheel).
  vec2 mouse_scroll() const { return scroll_; }

  // ---- injection (takes effect when the next frame begins)
  /// A finger going down (began), moving, or lifting (ended, or canceled when the system took it away);
  /// position in pixels from the bottom left. Stationary is worked out, not injected.
  void inject_touch(int finger_id, touch_phase phase, vec2 position);
  /// A key going down or up; repeats of the state it is in change nothing.
  void inject_key(key k, bool down);
  /// Moves the mouse to `position`, then presses or releases the button there.
  void inject_mouse_button(mouse_button b, bool down, vec2 position);
  /// The pointer moved to `position` (pixels from the bottom left); drags finger 0 while the left button is down.
  void inject_mouse_move(vec2 position);
  /// Wheel movement; all of one frame's add up.
  void inject_mouse_scroll(vec2 delta);

  /// Queues `e` as it is, without the finger-0 touch the mouse calls add: a replay feeds back exactly the
  /// events an observer saw (including the touches the mouse made then).
  void inject_event(const input_event& e);

  /// Told of each event when frame_begin applies it (not when it is injected, and not while it waits
  /// behind an earlier change of its finger, key or button), with the number of the frame it is applied
  /// in. Ignored events (a move of a finger that is not down) count as applied. An empty function
  /// removes the observer.
  using observer = std::function<void(const input_event& e, uint64_t frame)>;
  void set_observer(observer o) { observer_ = std::move(o); }

  /// Whether the left mouse button also drives finger 0.
  bool simulate_touch_with_mouse() const { return simulate_touch_; }
  /// Switching it off while the left button is held ends finger 0.
  void set_simulate_touch_with_mouse(bool on);

  /// Applies the queued events: the frame's state is fixed from here until the next frame begins.
  void frame_begin() override;

 private:
  using event_kind = input_event::kind;
  struct tracked_touch {
    touch state;
    /// Already changed this frame, so a further began or ended waits for the next one.
    bool changed = false;
  };
  template <int N>
  struct switch_table {
    std::array<bool, N> held{}, down{}, up{};
    std::array<bool, N> changed{};
    void begin_frame() {
      down.fill(false);
      up.fill(false);
      changed.fill(false);
    }
    /// False when the switch changed already this frame and the event must wait.
    bool apply(int code, bool pressed);
  };
  static constexpr int button_count = 3;

  /// Codes outside the table read as key::none, which is never held.
  static int index(key k) { return static_cast<int>(k) < key_count ? static_cast<int>(k) : 0; }
  static int index(mouse_button b) { return static_cast<int>(b) < button_count ? static_cast<int>(b) : 0; }
  /// Applies one event; false when it has to wait for the next frame.
  bool apply(const input_event& e);
  bool apply_touch(int finger_id, touch_phase phase, vec2 position);
  void begin_touch(int finger_id, vec2 position);
  tracked_touch* tracked(int finger_id);
  void retire_touches();
  void publish_touches();

  runtime& world_;
  std::vector<input_event> queue_;
  observer observer_;
  std::vector<tracked_touch> tracked_;
  std::vector<touch> touches_;
  switch_table<key_count> keys_;
  switch_table<button_count> buttons_;
  vec2 mouse_position_;
  vec2 scroll_;
  bool simulate_touch_ = true;
  /// The left button as the queue will leave it, so a move injected while it is held drives finger 0.
  bool queued_left_down_ = false;
  struct last_press {
    vec2 position;
    double time = -1e9;
    int taps = 0;
  } last_press_;
};

}  // namespace vx
