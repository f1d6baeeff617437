/*
 * Works out how a canvas is scaled to the current screen and enters enabled canvases in the event
 * system. Scale and size are computed afresh on each call, so a resized window needs no
 * notification.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"

namespace vx {

float canvas_scale(vec2 screen_size, vec2 reference_resolution, float match) {
  if (reference_resolution.x <= 0 || reference_resolution.y <= 0) return 1.0f;
  // Logarithms let opposite ratios cancel: a screen twice as wide and half as high as the
  // reference gives 1 and -1, so match 0.5 yields exp2(0) = 1.
  float width_log = std::log2(screen_size.x / reference_resolution.x);
  float height_log = std::log2(screen_size.y / reference_resolution.y);
  return std::exp2(lerp_unclamped(width_log, height_log, clamp01(match)));
}

vec2 screen_size() { return {static_cast<float>(screen::width()), static_cast<float>(screen::height())}; }

float canvas::scale_factor() const { return canvas_scale(screen_size(), reference_resolution, match); }

vec2 canvas::size() const { return screen_size() / scale_factor(); }

bool canvas::is_root() const {
  for (vx::transform* t = transform().parent(); t; t = t->parent())
    if (t->object().get_component<canvas>()) return false;
  return true;
}

void canvas::on_enable() { world().service<event_system>().add_canvas(*this); }

void canvas::on_disable() {
  // Only looked up here, so disabling a canvas when there is no event system does nothing.
  if (auto* events = world().find_service<event_system>()) events->remove_canvas(*this);
}

void canvas::describe(type_builder<canvas>& t) {
  t.field<&canvas::reference_resolution>("reference_resolution")
      .field<&canvas::match>("match")
      .field<&canvas::sort_order>("sort_order");
}

VX_REGISTER_COMPONENT(canvas)

}  // namespace vx
