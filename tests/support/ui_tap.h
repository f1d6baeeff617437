// A finger's tap on a UI element as a player makes it: press on the element's centre, one frame, release,
// one frame. Shared by the suites that play the real mission scene through its buttons.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"

namespace test_support {

/// Taps the centre of `element` (which carries a rect_transform) with `finger`, stepping `frame` twice.
inline void tap(vx::runtime& world, const vx::transform& element, float frame, int finger = 0) {
  const vx::vec2 at = element.object().get_component<vx::rect_transform>()->screen_rect().center();
  auto& input = world.service<vx::input_system>();
  input.inject_touch(finger, vx::touch_phase::began, at);
  world.step(frame);
  input.inject_touch(finger, vx::touch_phase::ended, at);
  world.step(frame);
}

}  // namespace test_support
